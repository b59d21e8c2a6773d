/*
 * Demo of line counting.
 */
#include <stdio.h>

int count;  // loop counter
{
    for (count = 0; count < 3; count++)
    {
        printf("%d\n",
               count);
    }
    puts(
        "done"
    );
}
