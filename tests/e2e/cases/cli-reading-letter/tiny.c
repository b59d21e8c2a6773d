/* Consists of one global declaration, an int without an initialiser. */
int x;
