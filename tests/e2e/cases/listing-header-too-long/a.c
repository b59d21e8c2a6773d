/* Declares one global int, a, and has no other content. */
int a;
