int two = 2;
