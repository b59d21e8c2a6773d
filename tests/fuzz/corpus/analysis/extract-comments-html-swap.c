 void order(int *a, int *b)
{
    // if (*a < *b && *a > 0) swap();
    int t = *a;
}
