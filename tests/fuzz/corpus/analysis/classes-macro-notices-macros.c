/* Helpers. */
#define LIMIT 10
#define SQUARE(x) ((x) * (x))
#define CUBE(x) \
    ((x) * SQUARE(x))
#define INC(x) (++x)
int g = LIMIT;
