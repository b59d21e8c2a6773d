/* Defines one global int with the value 1, without functions. */
int ok = 1;
