/* Defines one global int, initialised to 2, on one line. */
int two = 2;
