int x;
