<int two = 2;
