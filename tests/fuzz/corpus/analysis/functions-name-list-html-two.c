</* Counts down. */
void countdown(int n)
{
    /* With n at zero or below, the body never runs. */
    while (n > 0)
    {
        n--;
    }
}

int zero(void) { return 0; }
