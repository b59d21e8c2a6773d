#include "report/framing.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "driver/global_data.h"

namespace kdl {
namespace {

// File names are text in a page and encoded in a link target, so that markup
// or URL syntax in a name is never taken as such.
TEST(Framing, FileLinksAreEncodedAndNamesEscaped) {
  auto G = std::make_unique<GlobalData>();
  set_defaults(*G);
  G->cwd = "/home/a b";
  struct Row {
    std::string path;
    bool relative;
    const char* link;
  };
  const Row rows[] = {
      {"/u/c.c", false, "file:///u/c.c"},
      {"./a.c", false, "file:///home/a%20b/a.c"},
      {"b.c", false, "file:///home/a%20b/b.c"},
      {"b.c", true, "b.c"},
      {"src/x-y_z~1.c", true, "src/x-y_z~1.c"},
      {"dir/", true, "dir"},
      {"a:b.c", true, "a%3Ab.c"},
      {"<i>\"q\"&#?%.c", true, "%3Ci%3E%22q%22%26%23%3F%25.c"},
      {"caf\xc3\xa9.c", true, "caf%C3%A9.c"},
      {"..\\lib\\b.c", true, "..%5Clib%5Cb.c"},
  };
  for (const Row& r : rows) {
    G->cfg.relative_html_links = r.relative ? 1 : 0;
    std::string path = r.path;
    EXPECT_EQ(r.link, html_file_link(path, *G)) << r.path;
  }

  G->opt.html = 1;
  EXPECT_EQ("&lt;i&gt; &amp; \"q\".c", shown_name(*G, "<i> & \"q\".c", 66, 8));
  EXPECT_EQ("&lt;a&gt;\n  bc&amp;", shown_name(*G, "<a>bc&", 3, 2));  // wrapped first
  G->opt.html = 0;
  EXPECT_EQ("<i> & \"q\".c", shown_name(*G, "<i> & \"q\".c", 66, 8));
}

}  // namespace
}  // namespace kdl
