 /*dense*/
int a,b,c;
{
	/* Each assignment reads the result of the one before, so their order matters. */
	a=b+c;b=c+a;c=a+b;a=b+c;b=c+a;c=a+b+c+1;
	a=b+c;b=c+a;c=a+b;a=b+c;b=c+a;c=a+b+10;
}
