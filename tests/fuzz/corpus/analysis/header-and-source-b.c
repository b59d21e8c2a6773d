// Uses the shared limits.
#include "a.h"

int table[LIMIT] = { 1, 2 };
int used = 2;
