/* A file name with a comma. */
int odd(int a, int b)
{
    return a + b;
}
