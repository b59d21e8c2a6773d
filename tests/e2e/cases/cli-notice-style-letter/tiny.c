/* One file-scope int declaration, with no functions to measure. */
int x;
