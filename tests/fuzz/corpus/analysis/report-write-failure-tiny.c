$int x;
