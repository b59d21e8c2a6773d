// Writes the man page kdl.1, made from the program's own help text, to the
// file named by its argument.
#include <cstdio>

#include "driver/help_texts.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    fprintf(stderr, "usage: %s <output file>\n", argv[0]);
    return 2;
  }
  FILE* out = fopen(argv[1], "w");
  if (out == nullptr) {
    perror(argv[1]);
    return 1;
  }
  kdl::write_man_page(out);
  return fclose(out) == 0 ? 0 : 1;
}
