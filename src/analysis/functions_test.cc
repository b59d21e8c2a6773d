// Function recognition: names and parameter counts taken from the text in
// front of a '(' at depth 0, the metrics measured when the body closes, and
// the notices raised at the close. Every expected value follows from the
// recognition rules by hand; the comments give the reasoning where it is not
// obvious.
#include <gtest/gtest.h>

#include <cctype>
#include <ostream>
#include <string>
#include <vector>

#include "analysis/scan_fixture.h"

namespace kdl {
namespace {

// ---------------------------------------------------------------------------
// Names and parameter counts. `expected` is the one function found, or
// nullptr when no function may be found at all.

struct NameCase {
  const char* name;
  const char* file;
  const char* source;
  const char* expected;
  int params;
  const char* macro;  // a name put into the macro list first, or nullptr
};

const NameCase kNameCases[] = {
    // A ';' after the header's ')' makes it a prototype: the brace block
    // that follows is no body.
    {"prototype on one line", "t.c", "int f(int a);\n{\n}\n", nullptr, 0, nullptr},
    {"header then brace on the next line", "t.c", "int f(int a)\n{\n    return a;\n}\n", "f", 1,
     nullptr},
    // The parameter declarations end in ';' before the body (K&R).
    {"K&R definition", "t.c", "int f(a, b)\nint a;\nchar *b;\n{\n    return a;\n}\n", "f", 2,
     nullptr},
    // The macro stands at the start of the line: nothing in front of it is
    // read, and the name is found at the function's own '('.
    {"listed macro before the name", "t.c",
     "__declspec(dllexport) int f(int a)\n{\n    return a;\n}\n", "f", 1, "__declspec"},
    // An all-upper-case first word is a macro call, cancelled by the next '('.
    {"upper-case macro call on the line before", "t.c",
     "DECLARE_HANDLER(x)\nint f(int a)\n{\n    return a;\n}\n", "f", 1, nullptr},
    {"upper-case macro call on the same line", "t.c",
     "EXPORT(x) int f(int a)\n{\n    return a;\n}\n", "f", 1, nullptr},
    // The call operator: its first '(' is followed by ')', so no first
    // parameter word is found there, and the ')' ends the counting before
    // the real list is read.
    {"call operator", "t.cpp", "bool operator()(int a)\n{\n    return a;\n}\n", "operator ()", 0,
     nullptr},
    {"call operator written with blanks", "t.cpp",
     "bool operator () (int a)\n{\n    return a;\n}\n", "operator ()", 0, nullptr},
    {"addition operator keeps one blank", "t.cpp",
     "int operator +(int a, int b)\n{\n    return a + b;\n}\n", "operator +", 2, nullptr},
    {"equality operator", "t.cpp", "bool operator==(int a)\n{\n    return a == 0;\n}\n",
     "operator==", 1, nullptr},
    // The '=' of "operator=" is no assignment, so the body still opens.
    {"qualified assignment operator", "t.cpp",
     "Num& Num::operator=(const Num& o)\n{\n    return *this;\n}\n", "Num::operator=", 1, nullptr},
    // A single '<' starts template-bracket tracking, so the comma between
    // the two parameters is not counted.
    {"less-than operator", "t.cpp", "bool operator<(const P &a, const P &b)\n{\n    return 1;\n}\n",
     "operator<", 1, nullptr},
    {"qualified member name", "t.cpp", "int Shape::area(int k)\n{\n    return k;\n}\n",
     "Shape::area", 1, nullptr},
    {"colons make no name in a C file", "t.c", "int Shape::area(int k)\n{\n    return k;\n}\n",
     nullptr, 0, nullptr},
    {"constructor with an initialiser list", "t.cpp",
     "Point::Point(int x, int y) : px(x), py(y)\n{\n}\n", "Point::Point", 2, nullptr},
    {"parameters across lines", "t.c",
     "int f(int a,\n      char *b,\n      long c)\n{\n    return a;\n}\n", "f", 3, nullptr},
    {"first parameter on the next line", "t.c",
     "int f(\n    int a,\n    int b)\n{\n    return a;\n}\n", "f", 2, nullptr},
    {"void list", "t.c", "int f(void)\n{\n    return 0;\n}\n", "f", 0, nullptr},
    {"integer and character pointer", "t.c", "int f(int a, char *b)\n{\n    return a;\n}\n", "f", 2,
     nullptr},
    // A '(' that opens its line takes the name from the previous code line.
    {"name on the previous line", "t.c",
     "static int compute\n(int a, int b)\n{\n    return a + b;\n}\n", "compute", 2, nullptr},
    {"line comment after the name on the previous line", "t.c",
     "static int compute // sum\n(int a, int b)\n{\n    return a + b;\n}\n", "compute", 2, nullptr},
    // The pointer declaration is a prototype; the function after it is found.
    {"function pointer declaration", "t.c",
     "int (*handler)(int a);\nint g(int b)\n{\n    return b;\n}\n", "g", 1, nullptr},
    {"pointer-returning function", "t.c", "int *make(int x)\n{\n    return 0;\n}\n", "make", 1,
     nullptr},
    {"minus sign in a C name", "t.c", "int my-func(int a)\n{\n    return a;\n}\n", nullptr, 0,
     nullptr},
    {"dot in a C name", "t.c", "int s.get(int a)\n{\n    return a;\n}\n", nullptr, 0, nullptr},
};

class FunctionNames : public ::testing::TestWithParam<NameCase> {};

TEST_P(FunctionNames, NameAndParameters) {
  const NameCase& c = GetParam();
  ScanFixture f(c.file);
  f.G().opt.rpt_functions = 1;
  if (c.macro != nullptr) add_named_entry(c.macro, 0, 0, f.G().macro_list, false);
  f.scan(c.source);
  const auto& records = f.G().function_list.records();
  if (c.expected == nullptr) {
    EXPECT_EQ(0u, records.size());
    return;
  }
  ASSERT_EQ(1u, records.size());
  EXPECT_EQ(c.expected, records[0]->name);
  EXPECT_EQ(c.params, records[0]->metrics.params);
}

INSTANTIATE_TEST_SUITE_P(Functions, FunctionNames, ::testing::ValuesIn(kNameCases),
                         CaseName<NameCase>);

// ---------------------------------------------------------------------------
// Metrics of one function, from the counters taken when its body opened.

struct MetricCase {
  const char* name;
  const char* source;
  int params, loc, eloc, lloc, comments, blanks, lines, returns, cyclo;
  int for_in_cyclo;  // "include 'for' in cyclomatic complexity"
  int goto_returns;  // "count goto as a function return point"
};

// Lines 1-4 hold two comment blocks split by a blank line; only the one
// directly above the header belongs to the function. Line 7 adds a comment
// inside, line 8 a blank line.
const char* const kRichFunction =
    "/* helper */\n"                     // 1
    "// adds\n"                          // 2
    "\n"                                 // 3
    "/* sums values */\n"                // 4
    "int sum(int n, int k)\n"            // 5
    "{\n"                                // 6
    "    int s = 0;   /* total */\n"     // 7
    "\n"                                 // 8
    "    for (int i = 0; i < n; i++)\n"  // 9
    "    {\n"                            // 10
    "        if (i > k && s < 10)\n"     // 11
    "            s += i;\n"              // 12
    "    }\n"                            // 13
    "    return s;\n"                    // 14
    "}\n";                               // 15

const char* const kGotoFunction =
    "int g(int a)\n"
    "{\n"
    "    if (a) goto out;\n"
    "    a = 2;\n"
    "out:\n"
    "    return a;\n"
    "}\n";

const char* const kThreeReturns =
    "int h(int a)\n"
    "{\n"
    "    if (a > 1) { return 2; }\n"
    "    if (a > 0) { return 1; }\n"
    "    return 0;\n"
    "}\n";

const MetricCase kMetricCases[] = {
    // The closing line is counted by the +1; its own classification comes later.
    {"one-line function", "int f(int a) { return a; }\n", 1, 1, 1, 1, 0, 0, 1, 1, 1, 1, 1},
    // Both brace lines are non-effective: the '{' is tested after the
    // snapshot, the '}' before the close.
    {"braces on lines of their own", "void f(void)\n{\n}\n", 0, 2, 0, 0, 0, 0, 2, 1, 1, 1, 1},
    // LOC: lines 6-15 less the blank line 8. Non-effective: 6, 10, 13, 15.
    // lLOC: five ';' less one for. Comments: lines 4 and 7. Cyclomatic:
    // 1 + if + for + &&.
    {"body with a loop", kRichFunction, 2, 9, 5, 4, 2, 1, 10, 1, 4, 1, 1},
    {"body with a loop, for not counted", kRichFunction, 2, 9, 5, 4, 2, 1, 10, 1, 3, 0, 1},
    // goto adds to cyclomatic complexity always, to return points by the switch.
    {"goto counted as a return point", kGotoFunction, 1, 6, 4, 3, 0, 0, 6, 2, 3, 1, 1},
    {"goto not counted as a return point", kGotoFunction, 1, 6, 4, 3, 0, 0, 6, 1, 3, 1, 0},
    {"three return points", kThreeReturns, 1, 5, 3, 3, 0, 0, 5, 3, 3, 1, 1},
    // The comment block above (lines 3-4, after the blank line 2) and the
    // comment on line 7 count; the comment on the closing line does not.
    // "} /* end */" is not a line of just a brace.
    {"comments above, inside and on the closing line",
     "/* far */\n"
     "\n"
     "/* near one */\n"
     "// near two\n"
     "int f(void)\n"
     "{\n"
     "    return 0; // zero\n"
     "} /* end */\n",
     0, 3, 2, 1, 3, 0, 3, 1, 1, 1, 1},
};

class FunctionMetrics : public ::testing::TestWithParam<MetricCase> {};

TEST_P(FunctionMetrics, Values) {
  const MetricCase& c = GetParam();
  ScanFixture f("t.c");
  f.G().opt.rpt_functions = 1;
  f.G().cfg.cyclo_includes_for = c.for_in_cyclo;
  f.G().cfg.goto_is_return = c.goto_returns;
  f.scan(c.source);
  const auto& records = f.G().function_list.records();
  ASSERT_EQ(1u, records.size());
  Metrics expected;
  expected.params = c.params;
  expected.loc = c.loc;
  expected.eloc = c.eloc;
  expected.lloc = c.lloc;
  expected.comments = c.comments;
  expected.blanks = c.blanks;
  expected.lines = c.lines;
  expected.returns = c.returns;
  expected.cyclo = c.cyclo;
  EXPECT_EQ(expected, records[0]->metrics);
}

INSTANTIATE_TEST_SUITE_P(Functions, FunctionMetrics, ::testing::ValuesIn(kMetricCases),
                         CaseName<MetricCase>);

TEST(Functions, RichFunctionKeepsItsParametersAndEndLine) {
  ScanFixture f("t.c");
  f.G().opt.rpt_functions = 1;
  f.scan(kRichFunction);
  const auto& records = f.G().function_list.records();
  ASSERT_EQ(1u, records.size());
  EXPECT_EQ("sum", records[0]->name);
  EXPECT_EQ(2, records[0]->metrics.params);
  EXPECT_EQ(15, records[0]->line);
}

// A ':' after a call in a file-level statement (a conditional expression)
// starts no initialiser list: once the statement ends, later functions are
// still found.
TEST(Functions, ConditionalAtFileLevelDoesNotHideLaterFunctions) {
  ScanFixture f("t.c");
  f.G().opt.rpt_functions = 1;
  f.scan("int x = a(1) ? b(2) : 3;\nint f(void) { return 0; }\nint g(void) { return 1; }\n");
  const auto& records = f.G().function_list.records();
  ASSERT_EQ(2u, records.size());
  EXPECT_EQ("f", records[0]->name);
  EXPECT_EQ("g", records[1]->name);
}

// Functions close only when function metrics or the name list are asked for.
TEST(Functions, ClosedOnlyWithFunctionMetricsOrNames) {
  ScanFixture quiet("t.c");
  quiet.scan(kThreeReturns);
  EXPECT_EQ(0u, quiet.G().function_list.records().size());
  EXPECT_EQ(0, quiet.G().file.func_count);
  EXPECT_EQ(0, quiet.notices(27));

  ScanFixture names("t.c");
  names.G().opt.rpt_function_names = 1;
  names.scan(kThreeReturns);
  ASSERT_EQ(1u, names.G().function_list.records().size());
  EXPECT_EQ(1, names.G().file.func_count);
  EXPECT_EQ(1, names.notices(27));
}

// ---------------------------------------------------------------------------
// Shapes from real code: every function the source holds is found, each with
// its parameters, lLOC and cyclomatic complexity, and nothing else is.

struct Found {
  const char* name;
  int params, lloc, cyclo;
};

struct ShapeCase {
  const char* name;
  const char* file;
  const char* source;
  std::vector<Found> functions;
};

const ShapeCase kShapeCases[] = {
    // The '<' of an include line opens no angle brackets past its line.
    {"include before a header",
     "t.c",
     "#include <stdio.h>\nint f(int a, int b, int c) {\n  return a;\n}\n",
     {{"f", 3, 1, 1}}},
    {"angle bracket in a continued directive",
     "t.c",
     "#if A < \\\n  B\n#endif\nint f(int a, int b) {\n  return a;\n}\n",
     {{"f", 2, 1, 1}}},
    // Only a list that is just "void" has no parameters.
    {"void pointer amid parameters",
     "t.c",
     "int g(int a, void *p, int b) {\n  return a;\n}\n",
     {{"g", 3, 1, 1}}},
    {"void pointer first", "t.c", "int h(void *p, int b) {\n  return b;\n}\n", {{"h", 2, 1, 1}}},
    {"unnamed void pointer", "t.c", "int h(void*) {\n  return 0;\n}\n", {{"h", 1, 1, 1}}},
    {"void list with blanks", "t.c", "int k( void ) {\n  return 0;\n}\n", {{"k", 0, 1, 1}}},
    {"void pointer on the next line",
     "t.c",
     "int h(\n    void *p, int b) {\n  return b;\n}\n",
     {{"h", 2, 1, 1}}},
    {"void list on the next line",
     "t.c",
     "int k(\n    void) {\n  return 0;\n}\n",
     {{"k", 0, 1, 1}}},
    // The for header's last part leaves an assignment open up to the body's
    // end: the body still closes there.
    {"assignment open at the closing brace",
     "t.c",
     "int f(int *p) { int n; for (n = 0; p[n]; n = n + 1) { } }\nint g(int a) { return a; }\n",
     {{"f", 1, 2, 2}, {"g", 1, 1, 1}}},
    {"assignment open at the end of the file",
     "t.c",
     "int f(int *p) {\n  int n;\n  for (n = 0; p[n]; n = n + 1) { }\n}\n",
     {{"f", 1, 2, 2}}},
    // An '=' in a directive ends with the directive's logical line.
    {"assignment in a define",
     "t.c",
     "#define INIT(n) struct s n = { 0 }\nint f(int a) { return a; }\n",
     {{"f", 1, 1, 1}}},
    {"assignment in a continued define",
     "t.c",
     "#define INIT(n) \\\n  struct s n = { 0 }\nint f(int a) { return a; }\n",
     {{"f", 1, 1, 1}}},
    // A package qualifies names but has no brace to take back at the first '('.
    {"static block after a package",
     "A.java",
     "package p;\nclass A {\n  static {\n    if (x > 0) {\n      y = 1;\n    }\n  }\n"
     "  int m(int a) { return a; }\n}\n",
     {{"p.A.m", 1, 1, 1}}},
    {"catch in a method after a package",
     "A.java",
     "package p.q;\nclass A {\n  void m() {\n    try {\n      g();\n    } catch (E e) {\n"
     "      h();\n    }\n  }\n}\n",
     {{"p.q.A.m", 0, 2, 1}}},
    // A for header without semicolons takes no statement off lLOC.
    {"Java enhanced for",
     "B.java",
     "class B {\n  int s(int[] r) {\n    int t = 0;\n    for (int v : r) {\n      t += v;\n    }\n"
     "    return t;\n  }\n}\n",
     {{"B.s", 1, 3, 2}}},
    {"range for without statements",
     "t.cpp",
     "void f(V r) {\n  for (auto v : r) { }\n}\n",
     {{"f", 1, 0, 2}}},
    // "operator" names an operator only in C++.
    {"Java parameter named operator",
     "C.java",
     "class C {\n  void f(UnaryOperator<String> operator) {\n    x = 1;\n  }\n}\n",
     {{"C.f", 1, 1, 1}}},
    // A header whose body never opened is no function.
    {"call in an initialiser in a namespace",
     "t.cpp",
     "namespace n { static const int tab[] = { f(1), g(2) }; }\nint k(int a) { return a; }\n",
     {{"k", 1, 1, 1}}},
    // "&&" in a method's body counts, in a class or not.
    {"and-and in a Java method",
     "D.java",
     "class D {\n  int f(int a, int b) {\n    if (a > 0 && b > 0) return 1;\n    return 0;\n  "
     "}\n}\n",
     {{"D.f", 2, 2, 3}}},
    {"and-and in a C++ method defined in its class",
     "t.cpp",
     "class D {\n  void g(T&& t);\n  int f(int a) { return a && b; }\n};\n",
     {{"D::f", 1, 1, 2}}},
};

void PrintTo(const ShapeCase& c, std::ostream* os) {
  *os << c.name;
}

class FunctionShapes : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(FunctionShapes, FoundWithTheirMetrics) {
  const ShapeCase& c = GetParam();
  ScanFixture f(c.file);
  f.G().opt.rpt_functions = 1;
  f.scan(c.source);
  const auto& records = f.G().function_list.records();
  ASSERT_EQ(c.functions.size(), records.size()) << f.output();
  for (size_t n = 0; n < records.size(); ++n) {
    const Found& want = c.functions[n];
    EXPECT_EQ(want.name, records[n]->name);
    EXPECT_EQ(want.params, records[n]->metrics.params) << want.name;
    EXPECT_EQ(want.lloc, records[n]->metrics.lloc) << want.name;
    EXPECT_EQ(want.cyclo, records[n]->metrics.cyclo) << want.name;
  }
}

INSTANTIATE_TEST_SUITE_P(Functions, FunctionShapes, ::testing::ValuesIn(kShapeCases),
                         CaseName<ShapeCase>);

// The file's and the class's lLOC take nothing off for a range for either.
TEST(Functions, RangeForLeavesLogicalLinesAtZero) {
  ScanFixture f("B.java");
  f.G().opt.rpt_functions = 1;
  f.G().opt.rpt_classes = 1;
  f.scan("class B {\n  void f(V r) {\n    for (Object v : r) { }\n  }\n}\n");
  EXPECT_EQ(0, f.G().file.lloc());
  ASSERT_EQ(1u, f.G().class_list.records().size());
  EXPECT_EQ(0, f.G().class_list.records()[0]->metrics.lloc);
}

// ---------------------------------------------------------------------------
// Notices raised at the close of a function, with their printed texts.

struct NoticeCase {
  const char* name;
  const char* file;
  const char* source;
  int number;
  int count;
  const char* text;  // printed explanatory message, or nullptr
  int max_function_loc;
};

const char* const kSwitchFallsThrough =
    "void f(int a)\n"
    "{\n"
    "    switch (a) {\n"
    "    case 1:\n"
    "        g(1);\n"
    "    case 2:\n"
    "        g(2);\n"
    "    case 3:\n"
    "        g(3);\n"
    "        break;\n"
    "    default:\n"
    "        break;\n"
    "    }\n"
    "}\n";

const char* const kSwitchFallThruComment =
    "void f(int a)\n"
    "{\n"
    "    switch (a) {\n"
    "    case 1:\n"
    "        g(1);\n"
    "        /* fall thru */\n"
    "    case 2:\n"
    "        g(2);\n"
    "    case 3:\n"
    "        g(3);\n"
    "        break;\n"
    "    default:\n"
    "        break;\n"
    "    }\n"
    "}\n";

const char* const kOneCommentInTen =
    "int f(int a)\n"
    "{\n"
    "    /* one */\n"
    "    a = a + 1;\n"
    "    a = a + 1;\n"
    "    a = a + 1;\n"
    "    a = a + 1;\n"
    "    a = a + 1;\n"
    "    a = a + 1;\n"
    "    a = a + 1;\n"
    "    return a;\n"
    "}\n";

const char* const kThreeEffectiveLines =
    "int f(int a)\n{\n    a = a + 1;\n    a = a + 2;\n    return a;\n}\n";

const NoticeCase kNoticeCases[] = {
    // The qualifier is not measured: 33 characters after "Q::".
    {"name length after the qualifier", "t.cpp",
     "void Q::abcdefghijklmnopqrstuvwxyzABCDEFG(void)\n{\n}\n", 2, 1,
     "\n    NOTICE #2: The function name:\n"
     "           abcdefghijklmnopqrstuvwxyzABCDEFG\n"
     "           of 33 characters is greater than 32 characters in length.\n"
     "           This can be a portability and/or maintenance issue.\n",
     200},
    {"name of 32 characters after a long qualifier", "t.cpp",
     "void LongQualifier::abcdefghijklmnopqrstuvwxyzABCDEF(void)\n{\n}\n", 2, 0, nullptr, 200},
    // 70 characters: 62 on the first line, the rest under them.
    {"long name wrapped", "t.c",
     "void abcdefghijabcdefghijabcdefghijabcdefghijabcdefghijabcdefghijabcdefghij(void)\n{\n}\n", 2,
     1,
     "\n    NOTICE #2: The function name:\n"
     "           abcdefghijabcdefghijabcdefghijabcdefghijabcdefghijabcdefghijab\n"
     "            cdefghij\n"
     "           of 70 characters is greater than 32 characters in length.\n",
     200},
    {"K&R definition", "t.c", "int f(a, b)\nint a;\nchar *b;\n{\n    return a;\n}\n", 10, 1,
     "\n    NOTICE #10: Identified a Non-ANSI function prototype.  Function\n"
     "           parameters will not be type checked.\n",
     200},
    {"ANSI definition", "t.c", "int f(int a, char *b)\n{\n    return a;\n}\n", 10, 0, nullptr, 200},
    {"unbalanced brackets", "t.c", "void f(void)\n{\n    int a[2;\n}\n", 11, 1,
     "\n    NOTICE #11: Brackets, [ ] are not balanced.\n"
     "           The compiler should have caught this error.\n"
     "           This notice may indicate dead code within the\n"
     "           source commented out through a #define construct\n",
     200},
    // One ')' too many leaves the depth at -1, which still lets the body close.
    {"unbalanced parentheses", "t.c", "void f(void)\n{\n    g(1));\n}\n", 12, 1,
     "\n    NOTICE #12: Parenthesis, ( ) are not balanced.\n"
     "           The compiler should have caught this error.\n"
     "           This notice may indicate dead code within the\n"
     "           source commented out through a #define construct\n",
     200},
    {"switch without default", "t.c",
     "int f(int a)\n{\n    switch (a) {\n    case 1:\n        return 1;\n    }\n    return 0;\n}\n",
     13, 1,
     "\n    NOTICE #13: All 'switch' conditions do not have a matching 'default'.\n"
     "           This could cause unexpected behavior if the 'switch' condition\n"
     "           is not met by the available 'case' statements.\n",
     200},
    // 1 return point + 2 breaks is below 3 cases + 1 default.
    {"cases falling through", "t.c", kSwitchFallsThrough, 14, 1,
     "\n    NOTICE #14: All 'case/default' conditions do not have a matching\n"
     "           'break', return point or \"fall through\" comment.  This\n"
     "           condition can occur when sequential case statements are used.\n"
     "           Check this function to insure no erroneous behavior will occur\n"
     "           by an unexpected fall through to the next case statement.\n"
     "           You may indicate to KDL that a 'case' statement is designed\n"
     "           to fall through by using a comment with these words\n",
     200},
    {"fall thru comment balances the cases", "t.c", kSwitchFallThruComment, 14, 0, nullptr, 200},
    // 1 blank in the 12 characters of lines 3 and 4.
    {"white space", "t.c", "int f(int a)\n{\nreturn a+1;\n}\n", 16, 1,
     "\n    NOTICE #16: Function white space, 8.3% is less than 10%.\n", 200},
    // 1 comment line against 10 LOC.
    {"comment content", "t.c", kOneCommentInTen, 17, 1,
     "\n    NOTICE #17: Function comments, 9.1% are less than 10%.\n", 200},
    {"eLOC above the limit", "t.c", kThreeEffectiveLines, 18, 1,
     "\n    NOTICE #18: Effective Lines of Code, eLOC, in this function\n"
     "           exceed the specified standard of 2 lines.\n",
     2},
    {"eLOC at the limit", "t.c", kThreeEffectiveLines, 18, 0, nullptr, 3},
    {"three return points", "t.c", kThreeReturns, 27, 1,
     "\n    NOTICE #27: The number of function return points\n"
     "           3 exceeds the specified limit of 1.\n",
     200},
    // Ten '||' make 11.
    {"cyclomatic complexity", "t.c",
     "int f(int a)\n{\n    return a || a || a || a || a || a || a || a || a || a || a;\n}\n", 28, 1,
     "\n    NOTICE #28: The function cyclomatic complexity of\n"
     "           11 exceeds the specified limit of 10.\n",
     200},
    {"seven parameters", "t.c",
     "int f(int a, int b, int c, int d, int e, int g, int h)\n{\n    return a;\n}\n", 29, 1,
     "\n    NOTICE #29: The number of function input parameters,\n"
     "           7 exceeds the specified limit of 6.\n",
     200},
    {"six parameters", "t.c",
     "int f(int a, int b, int c, int d, int e, int g)\n{\n    return a;\n}\n", 29, 0, nullptr, 200},
};

class FunctionNotices : public ::testing::TestWithParam<NoticeCase> {};

TEST_P(FunctionNotices, RaisedAndPrinted) {
  const NoticeCase& c = GetParam();
  ScanFixture f(c.file);
  f.G().opt.rpt_functions = 1;
  f.G().opt.rpt_notices = 1;
  f.G().cfg.max_function_loc = c.max_function_loc;
  f.scan(c.source);
  EXPECT_EQ(c.count, f.notices(c.number));
  if (c.text != nullptr) {
    EXPECT_NE(std::string::npos, f.output().find(c.text)) << f.output();
  }
}

INSTANTIATE_TEST_SUITE_P(Functions, FunctionNotices, ::testing::ValuesIn(kNoticeCases),
                         CaseName<NoticeCase>);

// The close raises its notices in a fixed order: comments (#17) before white
// space (#16), both before return points (#27). A function on one line adds
// no characters after its '{', so its white space counts as 0.
TEST(Functions, CloseNoticesInOrder) {
  ScanFixture f("t.c");
  f.G().opt.rpt_functions = 1;
  f.G().opt.rpt_notices = 1;
  f.scan("int f(int a){if(a)return 1;return 0;}\n");
  std::string out = f.output();
  size_t comments = out.find("\n    NOTICE #17: Function comments, 0.0% are less than 10%.\n");
  size_t space = out.find("\n    NOTICE #16: Function white space, 0.0% is less than 10%.\n");
  size_t returns = out.find(
      "\n    NOTICE #27: The number of function return points\n"
      "           2 exceeds the specified limit of 1.\n");
  ASSERT_NE(std::string::npos, comments) << out;
  ASSERT_NE(std::string::npos, space) << out;
  ASSERT_NE(std::string::npos, returns) << out;
  EXPECT_LT(comments, space);
  EXPECT_LT(space, returns);
}

}  // namespace
}  // namespace kdl
