int x; // x
