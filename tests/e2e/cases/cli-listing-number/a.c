/* Declares the global int a on a single line. */
int a;
