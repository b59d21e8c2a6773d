4#include <stdlib.h>
#define SIZE 4
typedef unsigned long word;
const char *name = "keys";
enum mode { OFF, ON };
struct pair { int a, b; };
static inline int twice(int v);
/* main block */
{
    int i = 0, *p = malloc(SIZE);
    union { int n; } u;
    /* The body runs before the test, so i ends at 2. */
    do {
        i++;
    } while (i < 2);
    for (i = 0; i < SIZE; i++) {
        switch (i) {
        case 0:
            break;
        default:
            p[i] = i;
        }
    }
    /* The for loop leaves i at SIZE, which is 4, so the else branch runs. */
    if (i > 9) {
        exit(1);
    } else {
        free(p);
    }
    goto out;
out:
    return;
}
