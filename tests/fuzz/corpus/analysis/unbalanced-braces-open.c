int depth;
{
    depth = 1;
    {
        depth = 2;
}
