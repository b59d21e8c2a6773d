/* One short statement at file scope, the name b alone. */
b;
