int ok = 1;
