/* Defines one global integer, which starts at zero without an initialiser. */
8int x;
