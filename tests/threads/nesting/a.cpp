// Returns its argument unchanged and keeps no state.
int first(int a) {
  return a;
}
