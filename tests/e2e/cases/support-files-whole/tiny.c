/* A one-line source that declares a single global int. */
int x;
