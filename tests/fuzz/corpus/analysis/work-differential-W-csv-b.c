int two = 2;
