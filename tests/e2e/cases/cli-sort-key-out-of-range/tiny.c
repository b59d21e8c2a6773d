/* Declares one int; there are no functions to put in order. */
int x;
