/* b */
int x;
