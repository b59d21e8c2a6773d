#include "report/output.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "driver/global_data.h"

namespace kdl {
namespace {

// The metric lines are built by hand; they must match printf's padding.
TEST(LineBuilder, PadsLikePrintf) {
  GlobalData G;
  char* text = nullptr;
  size_t size = 0;
  G.report = open_memstream(&text, &size);
  const int values[] = {0, 7, -3, 1234567, 12345678, -1234567, 2147483647, -2147483647 - 1};
  std::string expected;
  for (int v : values) {
    LineBuilder().text("[").left(v, 7).text("|").right(v, 8).text("]\n").print(G);
    char line[64];
    snprintf(line, sizeof line, "[%-7d|%8d]\n", v, v);
    expected += line;
  }
  fclose(G.report);
  EXPECT_EQ(expected, std::string(text, size));
  free(text);
}

}  // namespace
}  // namespace kdl
