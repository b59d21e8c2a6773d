int a, b, c;
{
    if (a < b && (c = b))
        a = c;
}
