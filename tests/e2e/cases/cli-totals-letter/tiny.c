/* Gives a single line of code: one global int declaration. */
int x;
