/*
 * Compares the escaping, the integer digits and the writer's commas with exact expected text. The
 * escape table runs through one parameterised test, with a separate sweep over all 256 single
 * bytes beside it. The writer tests chain calls on a fresh string and check the whole document at
 * the end, so a comma lost or doubled anywhere shows up.
 */
#include "utils/json_writer.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "analysis/scan_fixture.h"

namespace kdl {
namespace {

std::string Quoted(std::string_view text) {
  std::string out;
  append_json_string(out, text);
  return out;
}

struct EscapeCase {
  const char* name;
  std::string input;
  std::string expected;  // without the surrounding quotes
};

// The invalid UTF-8 rows expect one escape per byte, because the scan steps forward a single byte
// after each failure. In "cut before ascii" E2 and 82 are escaped and the z after them passes as
// it is.
const EscapeCase kEscapeCases[] = {
    {"plain ascii", "int main(void)", "int main(void)"},
    {"empty", "", ""},
    {"quote and backslash", "say \"a\\b\"", "say \\\"a\\\\b\\\""},
    {"short escapes", "\b\f\n\r\t", "\\b\\f\\n\\r\\t"},
    {"other controls", std::string("\x00\x01\x1f", 3), "\\u0000\\u0001\\u001f"},
    {"delete passes", "\x7f", "\x7f"},
    {"slash passes", "a/b", "a/b"},
    {"two byte utf8", "caf\xc3\xa9", "caf\xc3\xa9"},
    {"three byte utf8", "\xe2\x82\xac 5", "\xe2\x82\xac 5"},
    {"four byte utf8", "\xf0\x9f\x98\x80", "\xf0\x9f\x98\x80"},
    {"highest code point", "\xf4\x8f\xbf\xbf", "\xf4\x8f\xbf\xbf"},
    {"latin1 byte", "caf\xe9.c", "caf\\u00e9.c"},
    {"lone continuation", "\x80x", "\\u0080x"},
    {"overlong slash", "\xc0\xaf", "\\u00c0\\u00af"},
    {"overlong three bytes", "\xe0\x80\xaf", "\\u00e0\\u0080\\u00af"},
    {"surrogate", "\xed\xa0\x80", "\\u00ed\\u00a0\\u0080"},
    {"above unicode", "\xf4\x90\x80\x80", "\\u00f4\\u0090\\u0080\\u0080"},
    {"invalid lead bytes", "\xf5\xff", "\\u00f5\\u00ff"},
    {"cut at the end", "a\xe2\x82", "a\\u00e2\\u0082"},
    {"cut before ascii", "\xe2\x82z", "\\u00e2\\u0082z"},
    {"valid after invalid", "\xff\xc3\xa9", "\\u00ff\xc3\xa9"},
};

class JsonEscape : public ::testing::TestWithParam<EscapeCase> {};

TEST_P(JsonEscape, String) {
  const EscapeCase& c = GetParam();
  EXPECT_EQ("\"" + c.expected + "\"", Quoted(c.input));
}

INSTANTIATE_TEST_SUITE_P(Json, JsonEscape, ::testing::ValuesIn(kEscapeCases),
                         CaseName<EscapeCase>);

// Every single byte comes out as JSON that a strict reader accepts: printable
// ASCII as itself, everything else escaped.
TEST(JsonEscape, EverySingleByte) {
  for (int byte = 0; byte < 256; ++byte) {
    std::string out = Quoted(std::string(1, static_cast<char>(byte)));
    bool printable = byte >= 0x20 && byte < 0x80 && byte != '"' && byte != '\\';
    if (printable) {
      // The byte itself and its two quotes.
      EXPECT_EQ(3u, out.size()) << byte;
    } else {
      // The surrounding quotes are stripped, and what remains must be plain ASCII whichever escape
      // was used.
      for (char c : out.substr(1, out.size() - 2))
        EXPECT_TRUE(c >= 0x20 && c < 0x7f) << byte;
    }
  }
}

TEST(JsonInteger, Digits) {
  std::string out;
  append_integer(out, 0);
  out += ' ';
  append_integer(out, -42);
  out += ' ';
  // The lowest value has no positive counterpart in 64 bits, so it tests the unsigned negation.
  append_integer(out, INT64_MIN);
  out += ' ';
  append_integer(out, INT64_MAX);
  EXPECT_EQ("0 -42 -9223372036854775808 9223372036854775807", out);
}

TEST(JsonWriter, NestedValuesGetTheirCommas) {
  std::string out;
  JsonWriter w(out);
  w.begin_object()
      .member("name", "a\"b")
      .member("count", 3)
      .key("empty")
      .begin_array()
      .end_array()
      .key("list")
      .begin_array()
      .value(1)
      .boolean(true)
      .null()
      .begin_object()
      .end_object()
      .end_array()
      .end_object();
  // The empty array matters here: its closing bracket must make a comma due before "list",
  // although nothing was written inside it.
  EXPECT_EQ(R"({"name":"a\"b","count":3,"empty":[],"list":[1,true,null,{}]})", out);
}

TEST(JsonWriter, OneEntryALine) {
  std::string out;
  JsonWriter w(out);
  w.begin_array();
  for (int i = 0; i < 3; ++i)
    w.newline().value(i);
  w.end_array();
  // The first newline() follows the bracket and writes no comma; the later ones leave theirs at
  // the end of the previous line.
  EXPECT_EQ("[\n0,\n1,\n2]", out);
}

// A writer that takes over an array another one began continues with a comma.
TEST(JsonWriter, ContinuesAnOpenArray) {
  std::string out;
  JsonWriter first(out);
  first.begin_array().value(1);
  JsonWriter second(out);
  // A new writer starts with no comma due, so without this call the result would be [1{"a":2}].
  second.set_continuing(true);
  second.raw_value("{\"a\":2}").end_array();
  EXPECT_EQ("[1,{\"a\":2}]", out);
}

}  // namespace
}  // namespace kdl
