int a;
