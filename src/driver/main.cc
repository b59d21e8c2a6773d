#include "driver/run.h"

int main(int argc, char** argv) {
  return kdl::run(argc, argv);
}
