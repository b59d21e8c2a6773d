/* Declares a single int at file scope and nothing more. */
int x;
