/* b */
int x;
