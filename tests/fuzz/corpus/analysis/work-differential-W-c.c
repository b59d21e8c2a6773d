$/* c */


int three =
    3;
