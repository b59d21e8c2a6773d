(int one = 1;
/* just one */
