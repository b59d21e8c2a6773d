/* A single initialised global, two, is the only code here. */
int two = 2;
