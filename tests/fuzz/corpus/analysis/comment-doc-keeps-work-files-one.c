<int x; // x
