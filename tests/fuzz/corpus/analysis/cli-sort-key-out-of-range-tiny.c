,int x;
