,#include <stdio.h>

/* "quoted" in a comment is no string */
int main(void)
{
    char q = '"';
    printf("Hello, %s!\n", "world");
    puts("...");
    puts("\nIndented line\n");
    puts("split \
across lines");
    return q == 0;
}
