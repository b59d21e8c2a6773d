/* Holds one uninitialised global int, the only statement there is. */
int x;
