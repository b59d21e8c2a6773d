4/* Small calculator helpers. */

/* Adds two numbers. */
int add(int a, int b)
{
    return a + b;
}

/* Picks the larger value. */
int pick(int a, int b)
{
    int r = b;
    if (a > b)
        r = a;
    return r;
}
