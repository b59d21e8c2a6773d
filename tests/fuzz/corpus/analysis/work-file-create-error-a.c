(int ok = 1;
