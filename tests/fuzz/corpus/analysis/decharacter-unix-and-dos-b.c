b;
