/* Fuzz input: '0' is 48, giving .c and set 12, a -W differential. */
0int x;
