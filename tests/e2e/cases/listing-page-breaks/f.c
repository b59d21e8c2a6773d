/* Five short file-scope lines: four int declarations around one assignment. */
int a;
/* The literal is above 9223372036854775807, the largest signed 64-bit value. */
x = 12345678901234567890;
int b;
int c;
int d;
