/* Defines the global int ok, initialised to 1, and nothing else. */
int ok = 1;
