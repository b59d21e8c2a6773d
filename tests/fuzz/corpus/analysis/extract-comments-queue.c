$/*
 * Queue of jobs.
 *
 * Holds at most 16 entries.
 */
#define MAX 16 /* limit */

int size; // current size
int url = 1; /* see http://example.org/q?a=1&b=2 */ // two comments
