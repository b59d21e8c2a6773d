/* Shared limits */
#define LIMIT 10
extern int table[LIMIT];
