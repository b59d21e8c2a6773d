int ok = 1;
