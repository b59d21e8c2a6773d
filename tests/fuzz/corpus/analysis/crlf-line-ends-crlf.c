8/* crlf */
int x;

{
    x = 2;  // two
}
