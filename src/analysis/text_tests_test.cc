/*
 * Checks the line helpers on short literals, chiefly at line ends, open comments and characters
 * that must stop a word.
 */
#include "analysis/text_tests.h"

#include <gtest/gtest.h>

namespace kdl {
namespace {

TEST(TextTests, NextSignificantCharSkipsBlanksAndComments) {
  // Position 5 is the closing parenthesis, so the search starts at the blank after it.
  EXPECT_EQ('{', next_significant_char("if (x) /* c */ {", 5));
  EXPECT_EQ('\n', next_significant_char("do // note\n", 1));
  EXPECT_EQ('\n', next_significant_char("do /* open\n", 1));
  EXPECT_EQ('\0', next_significant_char("do", 1));
  EXPECT_EQ('\r', next_significant_char("do  \r\n", 1));
}

TEST(TextTests, CharLaterInLineStopsAtComments) {
  EXPECT_TRUE(char_later_in_line("x = 1; {", 0, '{'));
  EXPECT_FALSE(char_later_in_line("x = 1; // {", 0, '{'));
  EXPECT_FALSE(char_later_in_line("x /* { */ y", 0, '{'));
  EXPECT_TRUE(char_later_in_line("x /* c */ {", 0, '{'));
  // An unclosed comment hides the brace as a closed one does.
  EXPECT_FALSE(char_later_in_line("x /* { ", 0, '{'));
}

TEST(TextTests, LineHoldsOnly) {
  EXPECT_TRUE(line_holds_only("  }\n", '}'));
  EXPECT_TRUE(line_holds_only("\t};\r\n", '}'));
  EXPECT_TRUE(line_holds_only(");", ')'));
  EXPECT_FALSE(line_holds_only("} else {\n", '}'));
  EXPECT_FALSE(line_holds_only("(name\n", '('));
  // The closing brace after the opening one is neither blank, tab nor ';', so the line has no sole
  // character.
  EXPECT_FALSE(line_holds_only("{}\n", '{'));
}

TEST(TextTests, FirstWordAndIdentifier) {
  EXPECT_EQ("Foo", first_word("  Foo bar", 0));
  EXPECT_EQ("Foo", first_word("/* c */ Foo", 0));
  EXPECT_EQ("", first_word("  // Foo", 0));
  EXPECT_EQ("", first_word("/* open Foo", 0));
  EXPECT_EQ("Foo", first_identifier(" Foo{", 0));
  EXPECT_EQ("", first_identifier(" 9abc", 0));
  EXPECT_EQ("std", first_identifier("std::vector", 0));
}

TEST(TextTests, WordFollowedByCountsOnSuccess) {
  int counter = 0;
  EXPECT_TRUE(word_followed_by("exit  (1);", 4, counter, '(', '('));
  EXPECT_TRUE(word_followed_by("exit\n", 4, counter, '(', '('));
  // Position 4 is the underscore, so exit_code is not taken for exit and the counter stays at 2.
  EXPECT_FALSE(word_followed_by("exit_code = 1;", 4, counter, '(', '('));
  EXPECT_EQ(2, counter);
}

TEST(TextTests, HasNoLowercase) {
  EXPECT_TRUE(has_no_lowercase("MACRO_NAME(X)"));
  EXPECT_FALSE(has_no_lowercase("Macro"));
  // Letters after the newline are not looked at.
  EXPECT_TRUE(has_no_lowercase("ABC\nlower"));
}

}  // namespace
}  // namespace kdl
