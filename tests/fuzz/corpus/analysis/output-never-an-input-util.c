/* Returns the constant 1 and touches no other state. */
0int util(void)
{
  return 1;
}
