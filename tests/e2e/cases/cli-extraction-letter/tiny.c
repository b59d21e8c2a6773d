/* A single global int declaration makes up the whole source. */
int x;
