/* Fuzz input: '$' is 36, giving extension .c and option set 9 (-A -f -s -H). */
$int x;
