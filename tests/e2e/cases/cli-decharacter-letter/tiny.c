/* Declares one global int, with no function and no comment. */
int x;
