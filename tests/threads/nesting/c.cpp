// Returns its argument plus one; the argument must be below INT_MAX, since signed overflow is
// undefined.
int last(int a) {
  return a + 1;
}
