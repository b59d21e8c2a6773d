/* Header comment */
/* two */// kinds

int x;
{
/*

*/
    x = 1;  /* set */
    x++;  // bump
/* done */ 
}
