8int a;
