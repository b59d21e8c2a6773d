/* Flow helpers for the notice listing. */

/* Returns the sign of v. */
int sign(int v)
{
    if (v < 0)
        return -1;
    return 1;
}
