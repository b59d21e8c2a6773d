/* Defines one initialised global int and contains no functions. */
int ok = 1;
