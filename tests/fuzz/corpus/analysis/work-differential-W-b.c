 /* Defines one global integer that other source files can reach through extern. */
 int two = 2;
