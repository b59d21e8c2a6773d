8/* a */
int one(void)
{
    return 1;
}
