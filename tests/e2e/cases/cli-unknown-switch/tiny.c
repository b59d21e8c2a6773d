/* Minimal C source with one global int and no functions. */
int x;
