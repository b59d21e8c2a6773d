/* A lone name and semicolon, without a type or function. */
b;
