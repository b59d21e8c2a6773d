int ok = 1;
