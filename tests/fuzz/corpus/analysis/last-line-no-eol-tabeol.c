int c = 3;
	int d = 4;