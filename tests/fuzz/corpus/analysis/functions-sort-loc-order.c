int beta(int x)
{
    return x;
}
int alpha(int x)
{
    return x;
}
int gamma(int x)
{
    x = x + 1;
    x = x * 2;
    return x;
}
