/* Fuzz input: '4' is 52, giving .c and set 13 (-A -i -n). */
4int x;
