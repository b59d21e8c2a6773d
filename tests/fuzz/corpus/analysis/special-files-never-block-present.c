int ok = 1;
