/*
 * Holds the wording of the notices and hands it out in two forms. Full messages are fixed printf
 * formats, one plain and one with HTML tags, picked by notice id. Short descriptions are picked by
 * printed notice number and have the configured limits already filled in. The descriptions are
 * built together on the first request and kept in GlobalData, so settings must be final before
 * that request. Ids and numbers agree from 1 to 44 but part after that, because the alternative
 * messages have ids of their own and reuse the numbers 6, 7 and 16.
 */
#include "notices/catalogue.h"

#include <cstdio>

#include "driver/global_data.h"

namespace kdl {

namespace {

// Indexed by NoticeId: numbers 1..44, then the alternative messages.
const NoticeMessage kMessages[] = {
    {0, "", ""},
    {1,
     "\n    NOTICE #1: Line %d, Line character length = %d.  This width\n"
     "           exceeds the standard terminal width of %d characters.\n",
     " #1: <B>Line %d</B>, Line character length = <B>%d</B>.  This width\n"
     "           exceeds the standard terminal width of %d characters.\n"},
    {2,
     "\n    NOTICE #2: The function name:\n           %s\n"
     "           of %d characters is greater than %d characters in length.\n"
     "           This can be a portability and/or maintenance issue.\n",
     " #2: The function name:\n           <B>%s</B>\n"
     "           of <B>%d</B> characters is greater than %d characters in length.\n"
     "           This can be a portability and/or maintenance issue.\n"},
    {3,
     "\n    NOTICE #3: Line %d, '...' ellipsis found for a variable argument list.\n"
     "           The compiler will not check the types of these parameters.\n",
     " #3: <B>Line %d</B>, '<B>...</B>' ellipsis found for a variable argument list.\n"
     "           The compiler will not check the types of these parameters.\n"},
    {4,
     "\n    NOTICE #4: Line %d, '=' assignment identified within an 'if' condition.\n"
     "           This is a logical error or indicates an assignment is within a\n"
     "           testable expression.  Code clarity would be enhanced by moving\n"
     "           any embedded expressions before conditional and testing a\n"
     "           single parameter.\n",
     " #4: <B>Line %d</B>, '<B>=</B>' assignment identified within an '<B>if</B>' condition.\n"
     "           This is a logical error or indicates an assignment is within a\n"
     "           testable expression.  Code clarity would be enhanced by moving\n"
     "           any embedded expressions before conditional and testing a\n"
     "           single parameter.\n"},
    {5,
     "\n    NOTICE #5: Line %d, '=' assignment identified within an 'while' condition.\n"
     "           This is a logical error or indicates an assignment is within a\n"
     "           testable expression.  Code clarity would be enhanced by moving any embedded\n"
     "           expressions before conditional and testing a single parameter.\n",
     " #5: <B>Line %d</B>, '<B>=</B>' assignment identified within an '<B>while</B>' "
     "condition.\n"
     "           This is a logical error or indicates an assignment is within a\n"
     "           testable expression.  Code clarity would be enhanced by moving any embedded\n"
     "           expressions before conditional and testing a single parameter.\n"},
    {6,
     "\n    NOTICE #6: Line %d, pre-decrement '-- operator' identified.\n"
     "           This can be a problematic construct in compound statements.\n",
     " #6: <B>Line %d</B>, pre-decrement '<B>--</B> operator' identified.\n"
     "           This can be a problematic construct in compound statements.\n"},
    {7,
     "\n    NOTICE #7: Line %d, pre-increment '++ operator' identified.\n"
     "           This can be a problematic construct in compound statements.\n",
     " #7: <B>Line %d</B>, pre-increment '<B>++</B> operator' identified.\n"
     "           This can be a problematic construct in compound statements.\n"},
    {8,
     "\n    NOTICE #8: Line %d, realloc has been identified.\n"
     "           A realloc of 0 size will free the pointer.  This may\n"
     "           cause an unanticipated action on a NULL pointer.  realloc\n"
     "           may also cause a hidden memory leak.\n",
     " #8: <B>Line %d</B>, <B>realloc</B> has been identified.\n"
     "           A <B>realloc</B> of 0 size will free the pointer.  This may\n"
     "           cause an unanticipated action on a NULL pointer.  <B>realloc</B>\n"
     "           may also cause a hidden memory leak.\n"},
    {9,
     "\n    NOTICE #9: Line %d, 'goto' keyword identified.  This can cause\n"
     "           maintenance difficulties and propagate hidden logic flow.\n",
     " #9: <B>Line %d</B>, '<B>goto</B>' keyword identified.  This can cause\n"
     "           maintenance difficulties and propagate hidden logic flow.\n"},
    {10,
     "\n    NOTICE #10: Identified a Non-ANSI function prototype.  Function\n"
     "           parameters will not be type checked.\n",
     " #10: Identified a <B>Non-ANSI</B> function prototype.  Function\n"
     "           parameters will not be type checked.\n"},
    {11,
     "\n    NOTICE #11: Brackets, [ ] are not balanced.\n"
     "           The compiler should have caught this error.\n"
     "           This notice may indicate dead code within the\n"
     "           source commented out through a #define construct\n",
     " #11: Brackets, <B>[ ]</B> are not balanced.\n"
     "           The compiler should have caught this error.\n"
     "           This notice may indicate dead code within the\n"
     "           source commented out through a #define construct\n"},
    {12,
     "\n    NOTICE #12: Parenthesis, ( ) are not balanced.\n"
     "           The compiler should have caught this error.\n"
     "           This notice may indicate dead code within the\n"
     "           source commented out through a #define construct\n",
     " #12: Parenthesis, <B>( )</B> are not balanced.\n"
     "           The compiler should have caught this error.\n"
     "           This notice may indicate dead code within the\n"
     "           source commented out through a #define construct\n"},
    {13,
     "\n    NOTICE #13: All 'switch' conditions do not have a matching 'default'.\n"
     "           This could cause unexpected behavior if the 'switch' condition\n"
     "           is not met by the available 'case' statements.\n",
     " #13: All '<B>switch</B>' conditions do not have a matching '<B>default</B>'.\n"
     "           This could cause unexpected behavior if the 'switch' condition\n"
     "           is not met by the available 'case' statements.\n"},
    {14,
     "\n    NOTICE #14: All 'case/default' conditions do not have a matching\n"
     "           'break', return point or \"fall through\" comment.  This\n"
     "           condition can occur when sequential case statements are used.\n"
     "           Check this function to insure no erroneous behavior will occur\n"
     "           by an unexpected fall through to the next case statement.\n"
     "           You may indicate to KDL that a 'case' statement is designed\n"
     "           to fall through by using a comment with these words\n",
     " #14: All '<B>case/default</B>' conditions do not have a matching\n"
     "           '<B>break</B>', <B>return</B> point or \"<B>fall through</B>\" comment.  This\n"
     "           condition can occur when sequential case statements are used.\n"
     "           Check this function to insure no erroneous behavior will occur\n"
     "           by an unexpected fall through to the next case statement.\n"
     "           You may indicate to KDL that a 'case' statement is designed\n"
     "           to fall through by using a comment with these words\n"},
    {15,
     "\n    NOTICE #15: Line %d, friend class '%s' identified.\n"
     "           This is a problematic construct as it breaks encapsulation.\n",
     " #15: <B>Line %d</B>, friend class '<B>%s</B>' identified.\n"
     "           This is a problematic construct as it breaks encapsulation.\n"},
    {16, "\n    NOTICE #16: Function white space, %.1f%% is less than %d%%.\n",
     " #16: Function white space, <B>%.1f%%</B> is less than <B>%d%%</B>.\n"},
    {17, "\n    NOTICE #17: Function comments, %.1f%% are less than %d%%.\n",
     " #17: Function comments, <B>%.1f%%</B> are less than <B>%d%%</B>.\n"},
    {18,
     "\n    NOTICE #18: Effective Lines of Code, eLOC, in this function\n"
     "           exceed the specified standard of %d lines.\n",
     " #18: Effective Lines of Code, <B>eLOC</B>, in this function\n"
     "           exceed the specified standard of <B>%d</B> lines.\n"},
    {19, "\n    NOTICE #19: File white space percentage, %.1f%% is less than %.1f%%\n",
     " #19: File white space percentage, <B>%.1f%%</B> is less than <B>%.1f%%</B> \n"},
    {20, "\n    NOTICE #20: File comment line percentage, %.1f%% is less than %.1f%%\n",
     " #20: File comment line percentage, <B>%.1f%%</B> is less than <B>%.1f%%</B> \n"},
    {21,
     "\n    NOTICE #21: File does not contain the key string specified in the\n"
     "            %s file.\n            Key String: %s\n\n",
     " #21: File does not contain the key string specified in the\n"
     "            %s file.\n            Key String: <B><I>%s</I></B>\n\n"},
    {22,
     "\n    NOTICE #22: Line %d, The keyword, '%s', appears not to be delimited\n"
     "           with scope { .. } operators around its content.  This\n"
     "           could cause a maintenance problem where code falls outside\n"
     "           the intended scope of the '%s' statement.\n",
     " #22: <B>Line %d</B>, The keyword, '<B>%s</B>', appears not to be delimited\n"
     "           with scope { .. } operators around its content.  This\n"
     "           could cause a maintenance problem where code falls outside\n"
     "           the intended scope of the '<B>%s</B>' statement.\n"},
    {23,
     "\n    NOTICE #23: Line %d, The '?' operator was identified.  This implied\n"
     "           if-else construct can reduce code readability.\n",
     " #23: <B>Line %d</B>, The '<B>?</B>' operator was identified.  This implied\n"
     "           if-else construct can reduce code readability.\n"},
    {24,
     "\n    NOTICE #24: Line %d, An ANSI C++ keyword '%s' has been found\n"
     "           within a C file.  This will cause a compile error if this file\n"
     "           is compiled with a C++ compiler.  It is suggested that this\n"
     "           symbol name be changed to a non-conflicting name for C to\n"
     "           C++ migration.\n",
     " #24: <B>Line %d</B>, An ANSI C++ keyword '<B>%s</B>' has been found\n"
     "           within a C file.  This will cause a compile error if this file\n"
     "           is compiled with a C++ compiler.  It is suggested that this\n"
     "           symbol name be changed to a non-conflicting name for C to\n"
     "           C++ migration.\n"},
    {25, "", ""},
    {26,
     "\n    NOTICE #26: Line %d, The type 'void *' has been identified.\n"
     "           This data type is type independent, whereby it\n"
     "           prevents the compiler from checking the types\n"
     "           of variables and parameters.\n",
     " #26: <B>Line %d</B>, The type <B>void *</B> has been identified.\n"
     "           This data type is type independent, whereby it\n"
     "           prevents the compiler from checking the types\n"
     "           of variables and parameters.\n"},
    {27,
     "\n    NOTICE #27: The number of function return points\n"
     "           %d exceeds the specified limit of %d.\n",
     " #27: The number of function return points\n"
     "           <B>%d</B> exceeds the specified limit of <B>%d</B>.\n"},
    {28,
     "\n    NOTICE #28: The function cyclomatic complexity of\n"
     "           %d exceeds the specified limit of %d.\n",
     " #28: The function cyclomatic complexity of\n"
     "           <B>%d</B> exceeds the specified limit of <B>%d</B>.\n"},
    {29,
     "\n    NOTICE #29: The number of function input parameters,\n"
     "           %d exceeds the specified limit of %d.\n",
     " #29: The number of function input parameters,\n"
     "           <B>%d</B> exceeds the specified limit of <B>%d</B>.\n"},
    {30,
     "\n    NOTICE #30: Line %d, A TAB character has been found.\n"
     "           Tabs embedded into code are device and editor dependent\n"
     "           for their space definition and may not display properly.\n",
     " #30: <B>Line %d</B>, A TAB character has been found.\n"
     "           Tabs embedded into code are device and editor dependent\n"
     "           for their space definition and may not display properly.\n"},
    {31, "\n    NOTICE #31: Class comments, %.1f%% are less than %d%%.\n",
     " #31: Class comments, <B>%.1f%%</B> are less than <B>%d%%</B>.\n"},
    {32,
     "\n    NOTICE #32: Line %d, The construct 'using namespace' has\n"
     "           been identified.  This type of design can lead to\n"
     "           spurious name collisions during integration.\n",
     " #32: <B>Line %d</B>, The construct <B>using namespace</B> has\n"
     "           been identified.  This type of design can lead to\n"
     "           spurious name collisions during integration.\n"},
    {33,
     "\n    NOTICE #33: Line %d, A class definition has been identified\n"
     "           within a function definition.  This design is not\n"
     "           advised.  Move the class outside the function.\n",
     " #33: <B>Line %d</B>, A class definition has been identified\n"
     "           within a function definition.  This design is not\n"
     "           advised.  Move the class outside the function.\n"},
    {34,
     "\n    NOTICE #34: Line %d, A pointer to a data object has been detected\n"
     "           within the speci"
     "fication for a class.  This class must\n"
     "           be inspected to insure proper memory allocation and\n"
     "           de-allocation.  This class must implement a public copy\n"
     "           constructor or a private copy constructor where by the\n"
     "           compiler will enforce no pass-by-value.\n",
     " #34: <B>Line %d</B>, A pointer to a data object has been detected\n"
     "           within the speci"
     "fication for a class.  This class must\n"
     "           be inspected to insure proper memory allocation and\n"
     "           de-allocation.  This class must implement a public copy\n"
     "           constructor or a private copy constructor where by the\n"
     "           compiler will enforce no pass-by-value.\n"},
    {35,
     "\n    NOTICE #35: Line %d, Public data has been identified with a class\n"
     "           specification.  This design breaks object encapsulation\n"
     "           allowing free access from other objects and functions.\n",
     " #35: <B>Line %d</B>, Public data has been identified with a class\n"
     "           specification.  This design breaks object encapsulation\n"
     "           allowing free access from other objects and functions.\n"},
    {36,
     "\n    NOTICE #36: Line %d,  Protected data has been identified with a class\n"
     "           specification.  This design allows the protected data\n"
     "           to be freely access down the inheritance tree.\n",
     " #36: <B>Line %d</B>, Protected data has been identified with a class\n"
     "           specification.  This design allows the protected data\n"
     "           to be freely access down the inheritance tree.\n"},
    {37,
     "\n    NOTICE #37: Line %d, This class does not appear to contain a\n"
     "           virtual destructor when this class defines a virtual\n"
     "           method.  This condition will cause a incomplete class\n"
     "           destruction of the derived classes from this base class.\n",
     " #37: <B>Line %d</B>, This class does not appear to contain a\n"
     "           virtual destructor when this class defines a virtual\n"
     "           method.  This condition will cause a incomplete class\n"
     "           destruction of the derived classes from this base class.\n"},
    {38,
     "\n    NOTICE #38: Line %d, Exception handling 'try' - 'catch' has been\n"
     "           identified.  Exception handling can be a form indirect logic\n"
     "           control similar to a goto.  The use of exception handling\n"
     "           should be driven by the design and not casually imposed\n"
     "           upon the code.\n",
     " #38: <B>Line %d</B>, Exception handling 'try' - 'catch' has been\n"
     "           identified.  Exception handling can be a form indirect logic\n"
     "           control similar to a goto.  The use of exception handling\n"
     "           should be driven by the design and not casually imposed\n"
     "           upon the code.\n"},
    {39,
     "\n    NOTICE #39: The Number of class methods exceeds the specified\n"
     "           maximum of %d methods (public, protected and private).\n",
     " #39: The number of class methods exceeds the specified\n"
     "           maximum of %d methods (public, protected and private).\n"},
    {40,
     "\n    NOTICE #40: Line %d, The depth of the inheritance tree is\n"
     "           greater than the specified maximum value, %d.  This\n"
     "           condition can be attributed to mixing the Is-A and Has-A\n"
     "           relationships and can make maintenance very difficult.\n\n",
     " #40: <B>Line %d</B>, The depth of the inheritance tree is\n"
     "           greater than the specified maximum value, <B>%d</B>.  This\n"
     "           condition can be attributed to mixing the Is-A and Has-A\n"
     "           relationships and can make maintenance very difficult.\n\n"},
    {41,
     "\n    NOTICE #41: Line %d, The number of direct child classes\n"
     "           derived from the parent exceed the specified maximum, %d.\n"
     "           This condition may indicated that the base class could be\n"
     "           parameterized to accomplish the variability of the children.\n"
     "           This creates an obscure design with difficult maintenance\n\n",
     " #41: <B>Line %d</B>, The number of direct child classes\n"
     "           derived from the parent exceed the specified maximum, <B>%d</B>.\n"
     "           This condition may indicated that the base class could be\n"
     "           parameterized to accomplish the variability of the children.\n"
     "           This creates an obscure design with difficult maintenance\n\n"},
    {42,
     "\n    NOTICE #42: Line %d, Class multiple inheritance has been\n"
     "           identified for class %s.\n"
     "           Multiple inheritance should be driven by the design and\n"
     "           never imposed as an ad-hoc solution in implementation.\n"
     "           Unexpected object behavior may result and maintenance may\n"
     "           be difficult.\n",
     " #42: <B>Line %d</B>, Class multiple inheritance has been\n"
     "           identified for class <B>%s</B>.\n"
     "           Multiple inheritance should be driven by the design and\n"
     "           never imposed as an ad-hoc solution in implementation.\n"
     "           Unexpected object behavior may result and maintenance may\n"
     "           be difficult.\n"},
    {43,
     "\n    NOTICE #43: Line %d, The keyword 'continue' has been found.\n"
     "           The use of 'continue' can create code which is difficult\n"
     "           to maintain where the logic flow jumps to the beginning\n"
     "           of the framing control structure.\n",
     " #43: <B>Line %d</B>, The keyword 'continue' has been found.\n"
     "           The use of 'continue' can create code which is difficult\n"
     "           to maintain where the logic flow jumps to the beginning\n"
     "           of the framing control structure.\n"},
    {44,
     "\n    NOTICE #44: Line %d, The keyword 'break' has been identified\n"
     "           outside a 'switch' logic control structure.  The use\n"
     "           of 'break' interrupts the linear logic flow and can create\n"
     "           source code which is difficult to maintain.\n",
     " #44: <B>Line %d</B>, The keyword 'break' has been identified\n"
     "           outside a 'switch' logic control structure.  The use\n"
     "           of 'break' interrupts the linear logic flow and can create\n"
     "           source code which is difficult to maintain.\n"},
    {6,
     "\n    NOTICE #6: Line %d, a pre-decrement '-- operator' identified\n"
     "           within a MACRO.  This syntax is non-portable and is\n"
     "           NOT recommended within macro definitions.\n",
     " #6: <B>Line %d</B>, a pre-decrement '<B>--</B> operator' identified\n"
     "           within a MACRO.  This syntax is non-portable and is\n"
     "           NOT recommended within macro definitions.\n"},
    {7,
     "\n    NOTICE #7: Line %d, a pre-increment '++ operator' identified\n"
     "           within a MACRO.  This syntax is non-portable and is\n"
     "           NOT recommended within macro definitions.\n",
     " #7: <B>Line %d</B>, a pre-increment '<B>++</B> operator' identified\n"
     "           within a MACRO.  This syntax is non-portable and is\n"
     "           NOT recommended within macro definitions.\n"},
    {16, "\n    NOTICE #16: Class white space, %.1f%% is less than %d%%.\n",
     " #16: Class white space, <B>%.1f%%</B> is less than <B>%d%%</B>.\n"},
};

// Longest description in characters, without the terminating zero; snprintf cuts off what goes
// beyond it. The formats that take an integer fit with room to spare: the longest, for derived
// classes, has 56 characters before the number and one after it, so a ten-digit limit gives 67.
// Check a new or longer text against this limit, since a cut text raises no error.
constexpr int kDescriptionLimit = 79;

// Description formats; those with a number take the threshold in force.
const char* const kDescriptionFormats[kMaxNotice + 1] = {
    "Unsupported",
    "Physical line length exceeds %d characters",
    "Function name length exceeds %d characters",
    "Ellipsis '...' are identified as function parameters",
    "Assignment '=' within 'if' statement",
    "Assignment '=' within 'while' statement",
    "Pre-decrement operator '--' identified",
    "Pre-increment operator '++' identified",
    "'realloc' function identified",
    "'goto' keyword identified",
    "Non-ANSI function prototype identified",
    "Open and closed brackets '[]' are not equal",
    "Open and closed parenthesis '()' are not equal",
    "'switch' statement does not have a 'default'",
    "'case' conditions do not equal 'break'",
    "Friend class has been identified",
    "Function white space less than %.1f%%",
    "Function comment content less than %.1f%%",
    "Function eLOC exceeds maximum %d eLOC",
    "File white space less than %.1f%%",
    "File comment content less %.1f%%",
    "File does not contain key string",
    "if, else, for or while not bound by scope",
    "'?' ternary operator identified",
    "ANSI C++ keyword identified within C file",
    "Treat *.h files for C++ keywords",
    "void * generic type identified",
    "Number of function return points exceed %d",
    "Cyclomatic complexity exceeds %d",
    "Number of function parameters exceed %d",
    "TAB character has been identified",
    "Class comments are less than %.1f%%",
    "Using namespace construct identified",
    "Class definition within a function definition",
    "Class specification contains a pointer to data",
    "Class specification contains public data",
    "Class specification contains protected data",
    "Base Class does not contain a virtual destructor",
    "Exception Handling 'try'- 'catch' has been identified",
    "Number of class methods exceeds specified maximum %d ",
    "Depth of the Inheritance Tree exceeds the maximum %d ",
    "Number of derived classes exceeds the specified maximum %d ",
    "Multiple inheritance has been identifed",
    "Keyword 'continue' has been identified",
    "Keyword 'break' identified outside a 'switch' structure",
    "Notice Maximum Reached",
};

// The threshold shown in description `number`, as an integer or a percentage.
struct Threshold {
  // Chooses the printf conversion, so it must match the format string of the same number: true
  // goes with %.1f and a double, false with %d and an int. A mismatch is undefined behaviour in
  // snprintf, and because the format comes from a table the compiler may not warn about it.
  bool is_percent;
  // Holds both kinds of limit in one type. A 32-bit int fits a double exactly, so a limit of 80
  // becomes 80.0 and is cast back to 80 without loss. A negative value means that the description
  // takes no number.
  double value;
};

// Must stay in step with kDescriptionFormats. Each format there with a conversion has a case here,
// 14 in all: 1, 2, 16 to 20, 27 to 29, 31 and 39 to 41. Of these, 16, 17, 19, 20 and 31 are
// percentages and the rest are integers. A format that gains a %d without a case here would be
// shown with the bare placeholder, and a case added for a format without a conversion would have
// no effect on its text.
Threshold description_threshold(int number, const Settings& s) {
  switch (number) {
    case 1:
      // The cast is required, because braced initialization does not allow an int variable to turn
      // into a double implicitly. The percentage settings below are returned without a cast, which
      // compiles only because they already have a floating-point type.
      return {false, static_cast<double>(s.max_line_length)};
    case 2:
      return {false, static_cast<double>(s.max_function_name_length)};
    // Function and file white space share one limit, so changing that setting changes both
    // descriptions. The class form of the white space message also prints number 16 and therefore
    // has no description or case of its own.
    case 16:
    case 19:
      return {true, s.min_whitespace_percent};
    // One comment limit serves three descriptions: functions under 17, files under 20 and classes
    // under 31.
    case 17:
    case 20:
    case 31:
      return {true, s.min_comment_percent};
    case 18:
      return {false, static_cast<double>(s.max_function_loc)};
    case 27:
      return {false, static_cast<double>(s.max_returns)};
    case 28:
      return {false, static_cast<double>(s.max_cyclomatic)};
    case 29:
      // Despite its name, this setting fills in the number of function parameters in description
      // 29.
      return {false, static_cast<double>(s.max_interface)};
    case 39:
      return {false, static_cast<double>(s.max_class_methods)};
    case 40:
      return {false, static_cast<double>(s.max_inheritance_depth)};
    case 41:
      return {false, static_cast<double>(s.max_child_classes)};
    default:
      // The marker for a description without a number. It has to be negative, because 0 is a
      // legitimate limit: a maximum of 0 return points must still be printed as "exceed 0". Number
      // 0 and the last entry, the one about the notice maximum, also end up here.
      return {false, -1.0};
  }
}

// Formats all descriptions in one pass, from number 0 up to kMaxNotice, with the limits found in
// G.cfg at that moment. G is const here, yet its description list is filled, which works because
// that member is a cache declared so that it can change in a const object. Later changes to the
// settings do not reach texts that are already built.
void build_descriptions(const GlobalData& G) {
  // Starting from an empty list keeps position and number equal. Appending to an earlier set would
  // leave the old texts at the low positions, where the look-up would go on finding them.
  G.notice_descriptions.clear();
  // Includes both ends, which gives kMaxNotice + 1 entries. Entry 0 is needed as well, since it is
  // the answer for numbers out of range. The table has the same bound: the compiler rejects a
  // string too many but fills a missing one with a null pointer, so raising kMaxNotice calls for a
  // new string.
  for (int n = 0; n <= kMaxNotice; ++n) {
    // One extra byte for the terminating zero, which snprintf writes even when it has to cut the
    // text.
    char text[kDescriptionLimit + 1];
    Threshold t = description_threshold(n, G.cfg);
    if (t.value < 0.0) {
      // The table text is passed as an argument to "%s" and not as the format itself. Nothing in
      // it is interpreted, so a text without a limit may contain a percent sign and still come out
      // as written.
      snprintf(text, sizeof text, "%s", kDescriptionFormats[n]);
    } else if (t.is_percent) {
      // Prints one decimal and turns the doubled percent sign into a single one: with a limit of
      // 12.5, description 16 reads "Function white space less than 12.5%". A limit with more
      // decimals is rounded, so 33.33 shows as 33.3.
      snprintf(text, sizeof text, kDescriptionFormats[n], t.value);
    } else {
      // The cast back to int is needed because %d reads an int from the variable arguments, where
      // a double would not be converted. With a limit of 80, description 1 reads "Physical line
      // length exceeds 80 characters".
      snprintf(text, sizeof text, kDescriptionFormats[n], static_cast<int>(t.value));
    }
    // Copies the text out of the local buffer, which is reused for the next number.
    G.notice_descriptions.emplace_back(text);
  }
}

}  // namespace

// Ties the table to the enumeration through its last id, k16Class. The table has 48 entries,
// numbers 0 to 44 and three alternatives, so that id must be 47. The check compares sizes only:
// two entries swapped by mistake would still compile and give the wrong text for both ids. A
// message added after the last one needs its id to follow k16Class and this line to name the new
// last id.
static_assert(sizeof(kMessages) / sizeof(kMessages[0]) == static_cast<int>(NoticeId::k16Class) + 1,
              "one message per notice id");

// Returns a reference to a constant table entry, which stays valid for the whole run. The entry's
// own number is the one to show to users, since it differs from the id for the three alternatives.
// Both forms of a message take the same arguments in the same order, so a caller can switch
// between them without changing the call. The arguments vary by message: #1 takes three integers,
// #2 a string and two integers, #16 a double and an integer, #19 two doubles.
const NoticeMessage& notice_message(NoticeId id) {
  // The id is used as an index without a range check, so it must be one of the declared ids.
  return kMessages[static_cast<int>(id)];
}

// Takes the printed number, not a NoticeId. The two agree up to 44, but at 45 this function
// answers "Notice Maximum Reached", while the message with index 45 is the macro form of #6. For
// an alternative message, pass the number stored in its entry. The reference points into the list
// kept in G, so it holds only until that list is cleared or rebuilt.
const std::string& notice_description(int number, const GlobalData& G) {
  // An empty list is the sign that nothing has been built yet. A built list always has at least
  // entry 0, so the work is done once. To show limits that changed later, the list has to be
  // emptied first, and the next call then builds it again.
  if (G.notice_descriptions.empty()) build_descriptions(G);
  // Numbers below 1 or above kMaxNotice are sent to entry 0, "Unsupported", so the index on the
  // next line stays within the list. kMaxNotice itself is accepted, because the list has one entry
  // more than that. Only the local copy of the number changes.
  if (number < 1 || number > kMaxNotice) number = 0;
  return G.notice_descriptions[number];
}

// Maps a keyword code from 1 to 5 to its spelling, so code 4 gives "if". The codes follow the
// order of the table, which is alphabetical, and code that produces them has to use the same
// order. The returned pointer refers to a string literal: it stays valid for the whole run and
// must not be freed.
const char* scope_keyword_text(int keyword) {
  static const char* const kTexts[] = {"", "do", "else", "for", "if", "while"};
  // The range is tested before the table is read, so a negative or too large code does not index
  // outside it. Such a code gets a valid string and not a null pointer, which lets the result be
  // passed to %s. A sixth keyword needs the upper bound raised along with the table.
  return keyword >= 1 && keyword <= 5 ? kTexts[keyword] : "";
}

}  // namespace kdl
