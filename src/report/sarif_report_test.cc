/*
 * Checks how files and directories are turned into URIs for the SARIF log. A table of paths drives
 * artifact_uri, with the directory names are found from and the directory the run started in given
 * separately, and directory_uri has a test of its own.
 */
#include "report/sarif_report.h"

#include <gtest/gtest.h>

#include "analysis/scan_fixture.h"

namespace kdl {
namespace {

struct UriCase {
  const char* name;
  const char* path;
  const char* names_dir;
  const char* start_dir;
  const char* uri;
};

// The last three rows have differing directories, as after a directory walk. In the row with UTF-8
// and Latin-1, each byte above ASCII is encoded by itself, so a byte that is not valid UTF-8
// passes too.
const UriCase kUriCases[] = {
    {"plain name", "a.c", "/w", "/w", "a.c"},
    {"dot and double slash", "./src//a.c", "/w", "/w", "src/a.c"},
    {"absolute below", "/w/src/a.c", "/w", "/w", "src/a.c"},
    {"parent is outside", "../x/a.c", "/w/sub", "/w/sub", "file:///w/x/a.c"},
    {"absolute elsewhere", "/other/a.c", "/w", "/w", "file:///other/a.c"},
    {"name sharing a prefix", "/wx/a.c", "/w", "/w", "file:///wx/a.c"},
    {"started at the root", "/a.c", "/", "/", "a.c"},
    {"reserved characters", "my file#1%.c", "/w", "/w", "my%20file%231%25.c"},
    {"utf8 and latin1 bytes", "caf\xc3\xa9\xe9.c", "/w", "/w", "caf%C3%A9%E9.c"},
    {"name found in a walked directory", "b.h", "/w/src", "/w", "src/b.h"},
    {"walked directory elsewhere", "b.h", "/x/src", "/w", "file:///x/src/b.h"},
    {"absolute after a walk", "/w/a.c", "/w/src", "/w", "a.c"},
};

class ArtifactUri : public ::testing::TestWithParam<UriCase> {};

TEST_P(ArtifactUri, RelativeToTheStartDirectory) {
  const UriCase& c = GetParam();
  EXPECT_EQ(c.uri, artifact_uri(c.path, c.names_dir, c.start_dir));
}

INSTANTIATE_TEST_SUITE_P(Sarif, ArtifactUri, ::testing::ValuesIn(kUriCases), CaseName<UriCase>);

TEST(Sarif, DirectoryUriEndsInASlash) {
  EXPECT_EQ("file:///w/my%20dir/", directory_uri("/w/my dir"));
  EXPECT_EQ("file:///", directory_uri("/"));
}

}  // namespace
}  // namespace kdl
