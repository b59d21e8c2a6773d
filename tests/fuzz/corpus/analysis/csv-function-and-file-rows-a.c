/* one */
int one(void)
{
    /* the answer */
    return 1;
}
