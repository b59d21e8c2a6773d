/* Declares one global int, a complete source in one line. */
int x;
