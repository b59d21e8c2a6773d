// Keyword recognition, operator counting and the notices raised while lines
// are scanned. Every expected value follows from the keyword rules: a word
// starts only after a character of its first letter's boundary set, and it
// ends only at one of its own terminators.
#include <gtest/gtest.h>

#include <cctype>
#include <ostream>
#include <string>

#include "analysis/scan_fixture.h"

namespace kdl {
namespace {

// ---------------------------------------------------------------------------
// Per-file keyword counters.

struct CounterCase {
  // Labels the row in test listings and failure text. googletest needs the names that CaseName
  // makes for one suite to be distinct and stops the program on a duplicate, so give a new row a
  // name that no other row of its table has.
  const char* name;
  // The ending of the name selects the language rules. "p = new T;" adds 1 to new_count under
  // t.cpp but 0 under t.c, and "import" adds to import_count under t.java but not under t.c or
  // t.cpp. The text itself comes from source.
  const char* file;
  // Line feeds are written out because the end of a line can itself terminate a word: "break\n",
  // "else\n" and "for\n" each count 1.
  const char* source;
  // A pointer to member lets one test body read whichever counter the row names. The member must
  // be declared int32_t, since pointers to members of another integer type do not convert. A row
  // checks a single counter, so a source that moves two of them takes two rows, as "#define F(x)
  // (x)" does for define_count and macro_count.
  int32_t FileMetrics::*counter;
  // The total after the whole source, not a yes or no. In "int f(const char *s, const int n);" the
  // first const follows "(" and is passed over, the second follows a blank and counts, so the row
  // expects 1.
  int expected;
};

// Boundary sets differ by first letter even for words that feed the same counter: "p=calloc(1, 4)"
// gives alloc_count 1, "p=malloc(4)" gives 0. Terminators differ by word too: "enum{" counts,
// "else{" and "do{" do not. A struct or enum counts once its body opens, on the same line or the
// next, so "struct point\nmake(void)\n{" stays at 0 because a function name comes in between. Rows
// that expect 0 matter as much as the others, for they catch a set or terminator list made too
// wide.
const CounterCase kCounterCases[] = {
    // Word starts: the character before the first letter decides.
    {"if after equals sign", "t.c", "x=if(y);\n", &FileMetrics::if_count, 1},
    {"if after open paren is no word", "t.c", "x = (if (y));\n", &FileMetrics::if_count, 0},
    {"if glued to a name", "t.c", "xif (y);\n", &FileMetrics::if_count, 0},
    {"return after close paren", "t.c", "if (x)return 1;\n", &FileMetrics::return_count, 1},
    {"break after semicolon", "t.c", "x = 1;break;\n", &FileMetrics::break_count, 1},
    {"break after close paren is no word", "t.c", "if (x)break;\n", &FileMetrics::break_count, 0},
    {"break after open brace is no word", "t.c", "{break;}\n", &FileMetrics::break_count, 0},
    {"malloc after cast paren", "t.c", "p = (char *)malloc(4);\n", &FileMetrics::alloc_count, 1},
    {"malloc after equals sign is no word", "t.c", "p=malloc(4);\n", &FileMetrics::alloc_count, 0},
    {"calloc after equals sign", "t.c", "p=calloc(1, 4);\n", &FileMetrics::alloc_count, 1},
    {"_exit after semicolon", "t.c", "x = 1;_exit(1);\n", &FileMetrics::underscore_exit_count, 1},
    {"_exit after equals sign is no word", "t.c", "x=_exit(1);\n",
     &FileMetrics::underscore_exit_count, 0},
    {"exit inside _exit is no exit", "t.c", "_exit(1);\n", &FileMetrics::exit_count, 0},
    {"const after open paren is no word", "t.c", "int f(const char *s, const int n);\n",
     &FileMetrics::const_count, 1},
    {"while glued to closing brace", "t.c", "}while (x);\n", &FileMetrics::while_count, 0},
    {"else glued to braces", "t.c", "}else{\n", &FileMetrics::else_count, 0},

    // Terminators.
    {"break before assignment of breakfast", "t.c", "breakfast = 1;\n", &FileMetrics::break_count,
     0},
    {"break blank semicolon", "t.c", "break ;\n", &FileMetrics::break_count, 1},
    {"break at line end", "t.c", "break\n", &FileMetrics::break_count, 1},
    {"exit_code is no exit", "t.c", "exit_code = 1;\n", &FileMetrics::exit_count, 0},
    {"exit blank paren", "t.c", "exit (1);\n", &FileMetrics::exit_count, 1},
    {"exit paren", "t.c", "exit(1);\n", &FileMetrics::exit_count, 1},
    {"_exit blank paren", "t.c", "_exit (2);\n", &FileMetrics::underscore_exit_count, 1},
    {"abort", "t.c", "abort();\n", &FileMetrics::abort_count, 1},
    {"aborted is no abort", "t.c", "aborted = 1;\n", &FileMetrics::abort_count, 0},
    {"for paren", "t.c", "for(i = 0; i < n; i++) x++;\n", &FileMetrics::for_count, 1},
    {"for blank paren", "t.c", "for (;;)\n", &FileMetrics::for_count, 1},
    {"for tab paren", "t.c", "for\t(;;)\n", &FileMetrics::for_count, 1},
    {"for at line end", "t.c", "for\n", &FileMetrics::for_count, 1},
    {"format is no for", "t.c", "format(s);\n", &FileMetrics::for_count, 0},
    // lLOC takes one off for a for header holding semicolons, none for a range for.
    {"for header with semicolons", "t.c", "for (i = 0; i < n; i++) x++;\n",
     &FileMetrics::for_header_count, 1},
    {"for header over two lines", "t.c", "for (i = 0;\n     i < n; i++)\n",
     &FileMetrics::for_header_count, 1},
    {"range for", "t.cpp", "for (int v : r) x += v;\n", &FileMetrics::for_header_count, 0},
    {"Java enhanced for", "t.java", "for (String v : list) n++;\n", &FileMetrics::for_header_count,
     0},
    {"semicolon nested in a range for header", "t.cpp", "for (int v : f([] { return 1; }))\n",
     &FileMetrics::for_header_count, 0},
    {"return semicolon", "t.c", "return;\n", &FileMetrics::return_count, 1},
    {"return paren", "t.c", "return(x);\n", &FileMetrics::return_count, 1},
    {"return blank value", "t.c", "return x;\n", &FileMetrics::return_count, 1},
    {"return at line end", "t.c", "return\n", &FileMetrics::return_count, 1},
    {"returned is no return", "t.c", "returned = 1;\n", &FileMetrics::return_count, 0},
    {"if paren", "t.c", "if(x)\n", &FileMetrics::if_count, 1},
    {"if at line end", "t.c", "if\n", &FileMetrics::if_count, 1},
    {"ifdef word is no if", "t.c", "ifdef = 1;\n", &FileMetrics::if_count, 0},
    {"if inside a define is counted", "t.c", "#define M(a) if (a) f()\n", &FileMetrics::if_count,
     1},
    {"else blank", "t.c", "else if (x)\n", &FileMetrics::else_count, 1},
    {"else at line end", "t.c", "else\n", &FileMetrics::else_count, 1},
    {"else brace", "t.c", "else{\n", &FileMetrics::else_count, 0},
    {"else in a preprocessor line", "t.c", "# else\n", &FileMetrics::else_count, 0},
    {"do blank brace", "t.c", "do {\n", &FileMetrics::do_count, 1},
    {"do at line end", "t.c", "do\n", &FileMetrics::do_count, 1},
    {"do glued to brace", "t.c", "do{\n", &FileMetrics::do_count, 0},
    {"double is no do", "t.c", "double d;\n", &FileMetrics::do_count, 0},
    {"while blank paren", "t.c", "} while (x);\n", &FileMetrics::while_count, 1},
    {"while paren", "t.c", "while(x);\n", &FileMetrics::while_count, 1},
    {"switch blank paren", "t.c", "switch (x)\n", &FileMetrics::switch_count, 1},
    {"switch paren", "t.c", "switch(x)\n", &FileMetrics::switch_count, 1},
    {"switches is no switch", "t.c", "switches = 1;\n", &FileMetrics::switch_count, 0},
    {"default colon", "t.c", "default:\n", &FileMetrics::default_count, 1},
    {"default blank colon", "t.c", "default :\n", &FileMetrics::default_count, 1},
    {"default at line end", "t.c", "default\n", &FileMetrics::default_count, 1},
    {"defaulted member is no default", "t.cpp", "A() = default;\n", &FileMetrics::default_count, 0},
    {"defaults is no default", "t.c", "defaults = 1;\n", &FileMetrics::default_count, 0},
    {"case blank", "t.c", "case 1:\n", &FileMetrics::case_count, 1},
    {"case paren", "t.c", "case(1):\n", &FileMetrics::case_count, 1},
    {"cases is no case", "t.c", "cases = 2;\n", &FileMetrics::case_count, 0},
    {"goto", "t.c", "goto done;\n", &FileMetrics::goto_count, 1},
    {"gotos is no goto", "t.c", "gotos = 1;\n", &FileMetrics::goto_count, 0},

    // Preprocessor directives.
    {"include", "t.c", "#include <stdio.h>\n", &FileMetrics::include_count, 1},
    {"include with blanks around the hash", "t.c", "  #  include \"a.h\"\n",
     &FileMetrics::include_count, 1},
    {"include glued to its angle is no include", "t.c", "#include<stdio.h>\n",
     &FileMetrics::include_count, 0},
    {"include glued to its angle is a directive", "t.c", "#include<stdio.h>\n",
     &FileMetrics::preproc_count, 1},
    {"every directive counts", "t.c", "#ifdef X\n#endif\n", &FileMetrics::preproc_count, 2},
    {"object-like define", "t.c", "#define X 1\n", &FileMetrics::define_count, 1},
    {"object-like define is no macro", "t.c", "#define X 1\n", &FileMetrics::macro_count, 0},
    {"function-like define", "t.c", "#define F(x) (x)\n", &FileMetrics::define_count, 1},
    {"function-like define is a macro", "t.c", "#define F(x) (x)\n", &FileMetrics::macro_count, 1},
    {"import in Java", "t.java", "import java.util.List;\n", &FileMetrics::import_count, 1},
    {"import in C", "t.c", "import x;\n", &FileMetrics::import_count, 0},
    {"import in C++", "t.cpp", "import x;\n", &FileMetrics::import_count, 0},

    // Declarations.
    {"typedef", "t.c", "typedef int T;\n", &FileMetrics::typedef_count, 1},
    {"typedefs is no typedef", "t.c", "typedefs = 1;\n", &FileMetrics::typedef_count, 0},
    {"const", "t.c", "const int x = 1;\n", &FileMetrics::const_count, 1},
    {"constant is no const", "t.c", "constant = 1;\n", &FileMetrics::const_count, 0},
    {"enum with body", "t.c", "enum color { RED, GREEN };\n", &FileMetrics::enum_count, 1},
    {"enum glued to its brace", "t.c", "enum{A};\n", &FileMetrics::enum_count, 1},
    {"enum with body on the next line", "t.c", "enum color\n{\n  RED\n};\n",
     &FileMetrics::enum_count, 1},
    {"enum variable", "t.c", "enum color c = RED;\n", &FileMetrics::enum_count, 0},
    {"struct with body", "t.c", "struct point { int x; };\n", &FileMetrics::struct_count, 1},
    {"struct with body on the next line", "t.c", "struct point\n{\n  int x;\n};\n",
     &FileMetrics::struct_count, 1},
    {"struct variable", "t.c", "struct point p;\n", &FileMetrics::struct_count, 0},
    {"struct return type of a function", "t.c", "struct point\nmake(void)\n{\n}\n",
     &FileMetrics::struct_count, 0},
    {"typedef of untagged struct counts the struct", "t.c", "typedef struct { int x; } pt;\n",
     &FileMetrics::struct_count, 1},
    {"untagged union", "t.c", "union { int i; float f; } u;\n", &FileMetrics::union_count, 1},
    {"untagged union with brace on the next line", "t.c", "union\n{\n  int i;\n} u;\n",
     &FileMetrics::union_count, 1},
    {"tagged union", "t.c", "union number { int i; };\n", &FileMetrics::union_count, 0},
    {"unions is no union", "t.c", "unions = 1;\n", &FileMetrics::union_count, 0},
    {"friend in C++", "t.cpp", "friend void g(void);\n", &FileMetrics::friend_count, 1},
    {"friend in C", "t.c", "friend void g(void);\n", &FileMetrics::friend_count, 0},
    {"template blank angle", "t.cpp", "template <class T>\n", &FileMetrics::template_count, 1},
    {"template glued to its angle", "t.cpp", "template<typename T> T f(T);\n",
     &FileMetrics::template_count, 1},
    {"template in C", "t.c", "template <class T>\n", &FileMetrics::template_count, 0},
    {"templates is no template", "t.cpp", "templates = 1;\n", &FileMetrics::template_count, 0},
    {"inline", "t.c", "inline int f(void);\n", &FileMetrics::inline_count, 1},
    {"static inline", "t.c", "static inline int g(void);\n", &FileMetrics::inline_count, 1},
    {"inlined is no inline", "t.c", "inlined = 1;\n", &FileMetrics::inline_count, 0},

    // Memory.
    {"malloc", "t.c", "p = malloc(4);\n", &FileMetrics::alloc_count, 1},
    {"malloc blank paren", "t.c", "p = malloc (4);\n", &FileMetrics::alloc_count, 1},
    {"calloc", "t.c", "p = calloc(1, 4);\n", &FileMetrics::alloc_count, 1},
    {"alloc", "t.c", "p = alloc(4);\n", &FileMetrics::alloc_count, 1},
    {"realloc is no allocation", "t.c", "p = realloc(p, 4);\n", &FileMetrics::alloc_count, 0},
    {"allocate is no alloc", "t.c", "p = allocate(4);\n", &FileMetrics::alloc_count, 0},
    {"free", "t.c", "free(p);\n", &FileMetrics::free_count, 1},
    {"free blank paren", "t.c", "free (p);\n", &FileMetrics::free_count, 1},
    {"freed is no free", "t.c", "freed = 1;\n", &FileMetrics::free_count, 0},
    {"new in C++", "t.cpp", "p = new T;\n", &FileMetrics::new_count, 1},
    {"new after equals sign", "t.cpp", "p=new T;\n", &FileMetrics::new_count, 1},
    {"placement new", "t.cpp", "p = new(buf) T;\n", &FileMetrics::new_count, 1},
    {"new in Java", "t.java", "x = new T();\n", &FileMetrics::new_count, 1},
    {"new in C", "t.c", "p = new T;\n", &FileMetrics::new_count, 0},
    {"renew is no new", "t.cpp", "renew(p);\n", &FileMetrics::new_count, 0},
    {"newer is no new", "t.cpp", "newer = 1;\n", &FileMetrics::new_count, 0},
    {"delete", "t.cpp", "delete p;\n", &FileMetrics::delete_count, 1},
    {"delete of an array", "t.cpp", "delete[] p;\n", &FileMetrics::delete_count, 1},
    {"delete paren", "t.cpp", "delete(p);\n", &FileMetrics::delete_count, 1},
    {"delete in C", "t.c", "delete p;\n", &FileMetrics::delete_count, 0},
    {"deleted is no delete", "t.cpp", "deleted = 1;\n", &FileMetrics::delete_count, 0},
};

// googletest finds this overload through the namespace of the argument, so it has to stay in the
// same namespace as CounterCase. Without it a failing row would be shown as a dump of the struct's
// raw bytes.
void PrintTo(const CounterCase& c, std::ostream* os) {
  *os << c.name;
}

// Holds nothing but the parameter type. ScanFixture wants the file name in its constructor, and
// that is known only once the row is at hand, so the test body creates it instead of this class
// inheriting from it.
class KeywordCounters : public ::testing::TestWithParam<CounterCase> {};

// Runs once for each row of kCounterCases. Options stay as ScanFixture sets them, so these
// counters have to work without any report being requested.
TEST_P(KeywordCounters, Count) {
  const CounterCase& c = GetParam();
  // A new scanner for each row. The expected values are absolute, so counts carried over from an
  // earlier row would break the comparison.
  ScanFixture f(c.file);
  f.scan(c.source);
  // The dot binds tighter than ".*", so this first reaches file and c.counter, then reads the
  // member that c.counter selects. The source is appended because a failure would otherwise show
  // two numbers without the text that produced them.
  EXPECT_EQ(c.expected, f.G().file.*c.counter) << c.source;
}

// ValuesIn turns each array element into a test of its own, so adding a row to the table is enough
// to have it run. The tests appear as Keywords/KeywordCounters.Count/ followed by the name from
// CaseName.
INSTANTIATE_TEST_SUITE_P(Keywords, KeywordCounters, ::testing::ValuesIn(kCounterCases),
                         CaseName<CounterCase>);

// ---------------------------------------------------------------------------
// Per-function counters: logical operators, comparisons, return points.
// Sources that open "{" on their first line are scanned inside a block that
// is not a function body, so nothing zeroes the counters.

struct FunctionCounterCase {
  const char* name;
  // Changes what counts as a way out of a function: "throw x;" adds a return point under t.c and
  // none under t.cpp.
  const char* file;
  // Where an operator stands can decide whether it counts. "x = a && b;" gives func_and_count 1
  // after an opening "{" and 0 at the outermost level, while "x = a || b;" gives func_or_count 1
  // even there.
  const char* source;
  // These counters are kept apart from those in FileMetrics and may follow another rule for the
  // same word. For "#define M(a) if (a) f()" the file's if_count becomes 1, but func_if_count
  // stays 0.
  int32_t FunctionCounts::*counter;
  // Several words may add to one counter. The row with return, exit, _exit, abort and goto expects
  // 5 in func_return_points, one from each statement.
  int expected;
};

// Comparisons count only between the parentheses of an if or while. "while (a < b && c > d)" gives
// 2, "if (a) x = b < c;" gives 0 because the condition has closed, and "if ((a) < b)" gives 1
// because the inner parenthesis must not close it. A for header opens no condition. The characters
// of "<<", ">>" and "->" must not be taken for "<" or ">", hence the rows that expect 0.
const FunctionCounterCase kFunctionCounterCases[] = {
    {"and-and inside a block", "t.c", "{\n  x = a && b;\n}\n", &FunctionCounts::func_and_count, 1},
    {"and-and outside any block", "t.c", "x = a && b;\n", &FunctionCounts::func_and_count, 0},
    {"two and-ands are two logical operators", "t.c", "{\n  x = a && b && c;\n}\n",
     &FunctionCounts::func_logical_count, 2},
    // In a class, "T&&" of a member declaration is no operator; inside a
    // method's body "&&" counts as anywhere else.
    {"and-and in a method body in a class", "t.cpp",
     "class A {\n  int f() { return a && b; }\n};\n", &FunctionCounts::func_and_count, 1},
    {"rvalue reference in a member declaration", "t.cpp", "class A {\n  void f(T&& x);\n};\n",
     &FunctionCounts::func_and_count, 0},
    {"or-or outside any block", "t.c", "x = a || b;\n", &FunctionCounts::func_or_count, 1},
    {"or-or is logical", "t.c", "x = a || b;\n", &FunctionCounts::func_logical_count, 1},
    {"single bar and ampersand", "t.c", "{\n  x = a | b & c;\n}\n",
     &FunctionCounts::func_logical_count, 0},
    {"or between two names", "t.c", "x = a or b;\n", &FunctionCounts::func_or_count, 1},
    {"or is logical", "t.c", "x = a or b;\n", &FunctionCounts::func_logical_count, 1},
    {"or after open paren", "t.c", "{\n  x = f(or b);\n}\n", &FunctionCounts::func_or_count, 1},
    {"or glued to its paren", "t.c", "{\n  x = (a)or(b);\n}\n", &FunctionCounts::func_or_count, 1},
    {"order is no or", "t.c", "x = order;\n", &FunctionCounts::func_logical_count, 0},
    {"and between two names", "t.c", "x = a and b;\n", &FunctionCounts::func_and_count, 1},
    {"and after open paren is no word", "t.c", "{\n  x = f(and b);\n}\n",
     &FunctionCounts::func_and_count, 0},
    {"andy is no and", "t.c", "x = andy;\n", &FunctionCounts::func_logical_count, 0},

    {"equality in if", "t.c", "{\n  if (a == b)\n}\n", &FunctionCounts::func_compare_count, 1},
    {"inequality in if", "t.c", "{\n  if (a != b)\n}\n", &FunctionCounts::func_compare_count, 1},
    {"less or equal in if", "t.c", "{\n  if (a <= b)\n}\n", &FunctionCounts::func_compare_count, 1},
    {"greater or equal in if", "t.c", "{\n  if (a >= b)\n}\n", &FunctionCounts::func_compare_count,
     1},
    {"less in if", "t.c", "{\n  if (a < b)\n}\n", &FunctionCounts::func_compare_count, 1},
    {"greater in if", "t.c", "{\n  if (a > b)\n}\n", &FunctionCounts::func_compare_count, 1},
    {"two comparisons in while", "t.c", "{\n  while (a < b && c > d)\n}\n",
     &FunctionCounts::func_compare_count, 2},
    {"shifts are no comparisons", "t.c", "{\n  if (a << 2 || b >> 1)\n}\n",
     &FunctionCounts::func_compare_count, 0},
    {"arrow is no comparison", "t.c", "{\n  if (p->n)\n}\n", &FunctionCounts::func_compare_count,
     0},
    {"comparison after an inner paren", "t.c", "{\n  if ((a) < b)\n}\n",
     &FunctionCounts::func_compare_count, 1},
    {"comparison outside a condition", "t.c", "{\n  x = a < b;\n}\n",
     &FunctionCounts::func_compare_count, 0},
    {"comparison after the condition closed", "t.c", "{\n  if (a) x = b < c;\n}\n",
     &FunctionCounts::func_compare_count, 0},
    {"comparison in a for header", "t.c", "{\n  for (i = 0; i < n; i++)\n}\n",
     &FunctionCounts::func_compare_count, 0},
    {"if in a define opens no condition", "t.c", "{\n#define M(a) if (a < 0)\n}\n",
     &FunctionCounts::func_compare_count, 0},
    {"if in a define is no function if", "t.c", "{\n#define M(a) if (a) f()\n}\n",
     &FunctionCounts::func_if_count, 0},
    {"if in a block", "t.c", "{\n  if (x) y();\n}\n", &FunctionCounts::func_if_count, 1},

    {"return points of return exit _exit abort goto", "t.c",
     "{\n  return 1;\n  exit(1);\n  _exit(1);\n  abort();\n  goto end;\n}\n",
     &FunctionCounts::func_return_points, 5},
    {"throw is a return point in C", "t.c", "{\n  throw x;\n}\n",
     &FunctionCounts::func_return_points, 1},
    {"throw is no return point in C++", "t.cpp", "{\n  throw x;\n}\n",
     &FunctionCounts::func_return_points, 0},
    {"break in a block", "t.c", "{\n  x = 1;\n  break;\n}\n", &FunctionCounts::func_break_count, 1},
    {"case and default", "t.c", "{\n  case 1:\n  case 2:\n  default:\n}\n",
     &FunctionCounts::func_case_count, 2},
};

// Each case struct needs its own overload, since the table types are unrelated and googletest
// picks the printer by the parameter's type.
void PrintTo(const FunctionCounterCase& c, std::ostream* os) {
  *os << c.name;
}

// A separate suite from KeywordCounters because the two pointer-to-member types belong to
// different structs and cannot share one parameter type.
class FunctionCounters : public ::testing::TestWithParam<FunctionCounterCase> {};

// Same course as the file counter test, but the result is taken from the scanner's running state
// for the current function instead of the file totals.
TEST_P(FunctionCounters, Count) {
  const FunctionCounterCase& c = GetParam();
  ScanFixture f(c.file);
  f.scan(c.source);
  // Read straight after the scan, while the state is still in place. The opening of a function
  // body sets these counts to zero, so a new row that puts its operators ahead of such a body
  // would lose them.
  EXPECT_EQ(c.expected, f.G().scan.fn.counts.*c.counter) << c.source;
}

// The instantiation prefix is shared by the suites in this group and the suite name tells them
// apart, so the filter Keywords* selects the table rows together with the plain Keywords tests.
INSTANTIATE_TEST_SUITE_P(Keywords, FunctionCounters, ::testing::ValuesIn(kFunctionCounterCases),
                         CaseName<FunctionCounterCase>);

// The "||" in the initializer of x is counted first, outside any function. Opening the body of f
// then clears the counts, and "c || d" brings them to 1. Were the reset missing, both expectations
// would see 2.
TEST(Keywords, LogicalCountsBeforeAFunctionBodyAreDiscarded) {
  ScanFixture f("t.c");
  // The body of f is left open on purpose: the counts are read while the scanner is still inside
  // the function, before a closing brace could have any effect on them.
  f.scan("int x = a || b;\nint f(void)\n{\n  y = c || d;\n");
  EXPECT_EQ(1, f.G().scan.fn.counts.func_or_count);
  // func_logical_count is checked as well because "||" feeds both counters, and a reset that
  // cleared only one of them would leave this one at 2.
  EXPECT_EQ(1, f.G().scan.fn.counts.func_logical_count);
}

// ---------------------------------------------------------------------------
// Notices raised by the keyword and operator handlers.

struct NoticeCase {
  const char* name;
  // For notice #24 the language is the whole point: "bool b;" raises it under t.c and not under
  // t.cpp. It also matters for #3, where "catch (...)" is reported as an ellipsis in C but not in
  // C++.
  const char* file;
  // A doubled backslash before the line feed gives the scanner a real continuation line. The
  // continued MAX row relies on it to show that the second line still belongs to the define, so
  // that its "?" raises nothing.
  const char* source;
  // The number printed after "NOTICE #", which is also the key handed to notices(). A source may
  // raise other notices too, and the row does not look at those.
  int notice;
  // How often the notice is raised over the whole source: the three lines holding bool, new and
  // true give 3 for #24, and two nested ifs without braces give 2 for #22.
  int expected;
};

// Some rows depend on state kept from line to line. For #44 the end of an inner switch also ends
// the outer one, so of the two breaks in that row the first is inside a switch and the second
// raises the notice, which gives 1. For #22 a keyword is judged by what follows it: a brace on the
// same or the next line settles it quietly, another statement raises it. Outside any block #22 is
// not raised at all. For #6 and #7 the operator must touch a name, so "-- i" and "++(*p)" give 0.
const NoticeCase kNoticeCases[] = {
    // #3: ellipsis.
    {"ellipsis after comma and blank", "t.c", "int f(int a, ...);\n", 3, 1},
    {"ellipsis after comma", "t.c", "int f(int a,...);\n", 3, 1},
    {"ellipsis after open paren", "t.c", "void g(...);\n", 3, 1},
    {"ellipsis between blanks", "t.c", "x = f( ... );\n", 3, 1},
    {"four dots", "t.c", "int f(int a, ....);\n", 3, 0},
    {"dots inside a name", "t.c", "x = a...b;\n", 3, 0},
    {"ellipsis in a comment", "t.c", "/* f(int a, ...) */\n", 3, 0},
    {"ellipsis in a C++ catch", "t.cpp", "try { } catch (...) { }\n", 3, 0},
    {"ellipsis after catch in C", "t.c", "catch (...)\n", 3, 1},

    // #4 and #5: assignment in a condition.
    {"assignment in if", "t.c", "if (x = 1)\n", 4, 1},
    {"assignment in nested parens of if", "t.c", "if ((x = next()) != 0)\n", 4, 1},
    {"equality in if", "t.c", "if (x == 1)\n", 4, 0},
    {"less or equal in if", "t.c", "if (x <= 1)\n", 4, 0},
    {"greater or equal in if", "t.c", "if (x >= 1)\n", 4, 0},
    {"inequality in if", "t.c", "if (x != 1)\n", 4, 0},
    {"assignment after if condition", "t.c", "if (x) y = 1;\n", 4, 0},
    {"assignment in while is no if notice", "t.c", "while (c = next())\n", 4, 0},
    {"assignment in while", "t.c", "while (c = next())\n", 5, 1},
    {"equality in while", "t.c", "while (c == 1)\n", 5, 0},
    {"assignment in for header", "t.c", "for (i = 0; i < n; i++)\n", 5, 0},

    // #6 and #7: pre-decrement and pre-increment.
    {"pre-decrement", "t.c", "--i;\n", 6, 1},
    {"pre-decrement of underscore name", "t.c", "x = --_n;\n", 6, 1},
    {"post-decrement", "t.c", "i--;\n", 6, 0},
    {"minus of negative", "t.c", "x = a - -b;\n", 6, 0},
    {"decrement before blank", "t.c", "x = -- i;\n", 6, 0},
    {"pre-increment", "t.c", "++i;\n", 7, 1},
    {"pre-increment on right side", "t.c", "x = ++y;\n", 7, 1},
    {"post-increment", "t.c", "i++;\n", 7, 0},
    {"post-increment then plus", "t.c", "x = a++ + b;\n", 7, 0},
    {"increment before paren", "t.c", "x = ++(*p);\n", 7, 0},

    // #8 and #9.
    {"realloc", "t.c", "p = realloc(p, 8);\n", 8, 1},
    {"realloc blank paren", "t.c", "p = realloc (p, 8);\n", 8, 1},
    {"realloc after equals sign", "t.c", "p=realloc(p, 8);\n", 8, 1},
    {"reallocate is no realloc", "t.c", "reallocate(p);\n", 8, 0},
    {"goto", "t.c", "goto done;\n", 9, 1},
    {"gotoxy is no goto", "t.c", "gotoxy(1, 2);\n", 9, 0},

    // #23: ternary operator.
    {"ternary", "t.c", "x = a ? b : c;\n", 23, 1},
    {"double question mark", "t.c", "x = a ?? b;\n", 23, 0},
    {"question mark in a string", "t.c", "s = \"?\";\n", 23, 0},
    {"ternary in a function-like define", "t.c", "#define MAX(a, b) ((a) > (b) ? (a) : (b))\n", 23,
     0},
    {"ternary in a continued function-like define", "t.c",
     "#define MAX(a, b) \\\n  ((a) > (b) ? (a) : (b))\n", 23, 0},
    {"ternary in an object-like define", "t.c", "#define PICK c ? 1 : 2\n", 23, 1},
    {"ternary after a function-like define", "t.c", "#define M(a) (a)\nx = a ? b : c;\n", 23, 1},

    // #24: C++ keywords in a C file.
    {"C++ bool", "t.c", "bool b;\n", 24, 1},
    {"C++ new", "t.c", "p = new T;\n", 24, 1},
    {"C++ true", "t.c", "x=true;\n", 24, 1},
    {"C++ false", "t.c", "if (x) return false;\n", 24, 1},
    {"C++ class", "t.c", "int class = 1;\n", 24, 1},
    {"C++ try", "t.c", "try {\n", 24, 1},
    {"C++ catch", "t.c", "catch(e);\n", 24, 1},
    {"C++ delete", "t.c", "delete(p);\n", 24, 1},
    {"C++ template", "t.c", "template<int>\n", 24, 1},
    {"C++ typeid", "t.c", "typeid(x);\n", 24, 1},
    {"C++ using", "t.c", "using x;\n", 24, 1},
    {"C++ virtual", "t.c", "virtual int v;\n", 24, 1},
    {"C++ wchar_t", "t.c", "wchar_t w;\n", 24, 1},
    {"C++ this", "t.c", "int this;\n", 24, 1},
    {"C++ throw", "t.c", "throw x;\n", 24, 1},
    {"C++ private", "t.c", "private:\n", 24, 1},
    {"C++ static_cast", "t.c", "static_cast<int>(x);\n", 24, 1},
    {"C++ const_cast", "t.c", "x = const_cast<int>(y);\n", 24, 1},
    {"C++ asm", "t.c", "asm {\n", 24, 1},
    {"C++ namespace", "t.c", "namespace n;\n", 24, 1},
    {"C++ mutable", "t.c", "mutable int m;\n", 24, 1},
    {"C++ friend", "t.c", "friend int f;\n", 24, 1},
    {"newer is no keyword", "t.c", "int newer;\n", 24, 0},
    {"booleans is no keyword", "t.c", "int booleans;\n", 24, 0},
    {"classes is no keyword", "t.c", "int classes;\n", 24, 0},
    {"bool after open paren is no word", "t.c", "x = (bool)y;\n", 24, 0},
    {"bool in C++", "t.cpp", "bool b;\n", 24, 0},
    {"new in C++", "t.cpp", "p = new T;\n", 24, 0},
    {"several keywords in one C file", "t.c", "bool b;\nint new = 1;\nx = true;\n", 24, 3},

    // #26: void pointer.
    {"void pointer", "t.c", "void *p;\n", 26, 1},
    {"void pointer with blanks", "t.c", "void  *  p;\n", 26, 1},
    {"void tab pointer", "t.c", "void\t*p;\n", 26, 1},
    {"void pointer return type", "t.c", "static void *g(void);\n", 26, 1},
    {"void pointer parameter after comma", "t.c", "int f(int n, void *p);\n", 26, 1},
    {"void glued to its star is no word", "t.c", "void* p;\n", 26, 0},
    {"void pointer cast after paren is no word", "t.c", "x = (void *)p;\n", 26, 0},
    {"void parameter list", "t.c", "void f(void);\n", 26, 0},

    // #43: continue.
    {"continue semicolon", "t.c", "continue;\n", 43, 1},
    {"continue tab", "t.c", "continue\t;\n", 43, 1},
    {"continue blank", "t.c", "continue ;\n", 43, 1},
    {"continue at line end", "t.c", "continue\n", 43, 0},
    {"continued is no continue", "t.c", "continued = 1;\n", 43, 0},

    // #44: break outside a switch.
    {"break outside a switch", "t.c", "{\n  break;\n}\n", 44, 1},
    {"breakfast outside a switch", "t.c", "{\n  breakfast = 1;\n}\n", 44, 0},
    {"break inside a switch", "t.c", "{\n  switch (x) {\n  case 1:\n    break;\n  }\n}\n", 44, 0},
    {"break after the switch closed", "t.c",
     "{\n  switch (x) {\n  case 1:\n    break;\n  }\n  break;\n}\n", 44, 1},
    {"inner switch end also ends the outer switch", "t.c",
     "{\n  switch (a) {\n  case 1:\n    switch (b) {\n    case 2: break;\n    }\n    break;\n"
     "  }\n}\n",
     44, 1},

    // #22: scope keywords without braces.
    {"if with body on the next line", "t.c", "{\n  if (x)\n    y = 1;\n  z = 2;\n}\n", 22, 1},
    {"if with brace on the same line", "t.c", "{\n  if (x) {\n    y = 1;\n  }\n}\n", 22, 0},
    {"if with brace on the next line", "t.c", "{\n  if (x)\n  {\n    y = 1;\n  }\n}\n", 22, 0},
    {"one-line if then another line", "t.c", "{\n  if (x) y = 1;\n  z = 2;\n}\n", 22, 1},
    {"one-line if then the closing brace", "t.c", "{\n  if (x) y = 1;\n}\n", 22, 1},
    {"if outside any block", "t.c", "if (x)\n  y = 1;\nz = 2;\n", 22, 0},
    {"nested ifs", "t.c", "{\n  if (a)\n    if (b)\n      x = 1;\n}\n", 22, 2},
    {"for with body on the next line", "t.c", "{\n  for (i = 0; i < n; i++)\n    x++;\n}\n", 22, 1},
    {"while with body on the next line", "t.c", "{\n  while (x)\n    x--;\n}\n", 22, 1},
    {"while with empty statement", "t.c", "{\n  while (x) ;\n  y = 1;\n}\n", 22, 0},
    {"do with body on the same line", "t.c", "{\n  do x++; while (x < 5);\n  y = 1;\n}\n", 22, 1},
    {"do with braces", "t.c", "{\n  do {\n    x++;\n  } while (x < 5);\n  y = 1;\n}\n", 22, 0},
    {"do at line end", "t.c", "{\n  do\n    x++;\n  while (x < 5);\n  y = 1;\n}\n", 22, 1},
    {"else with a plain statement stays undecided", "t.c",
     "{\n  if (a) {\n    b = 1;\n  } else\n    y = 1;\n  z = 2;\n}\n", 22, 0},
    {"else decided by a call", "t.c",
     "{\n  if (a) {\n    b = 1;\n  } else\n    f(y);\n  z = 2;\n}\n", 22, 1},
    {"else if", "t.c", "{\n  if (a) {\n    b();\n  } else if (x) y = 1;\n  z = 2;\n}\n", 22, 1},
};

// Writes just the name, since the source is already added to the message by the expectation
// itself.
void PrintTo(const NoticeCase& c, std::ostream* os) {
  *os << c.name;
}

class KeywordNotices : public ::testing::TestWithParam<NoticeCase> {};

// Differs from the counter tests in that an option has to be switched on before the scan.
TEST_P(KeywordNotices, Count) {
  const NoticeCase& c = GetParam();
  ScanFixture f(c.file);
  // Must come before scan(), because the handlers act while the lines are read. With it off, an
  // ellipsis is not counted at all and the #3 rows that expect 1 would read 0.
  f.G().opt.rpt_notices = 1;
  f.scan(c.source);
  // notices() is asked for one number only, so a row keeps passing if its source also raises a
  // different notice.
  EXPECT_EQ(c.expected, f.notices(c.notice)) << c.source;
}

// CaseName is given the row type explicitly, as it is a template and each table has a struct of
// its own.
INSTANTIATE_TEST_SUITE_P(Keywords, KeywordNotices, ::testing::ValuesIn(kNoticeCases),
                         CaseName<NoticeCase>);

// The same source as the first ellipsis row of kNoticeCases, which expects 1. The only difference
// is that rpt_notices is left alone, so the 0 here pins down that #3 depends on the option.
TEST(Keywords, EllipsisNeedsNoticesRequested) {
  ScanFixture f("t.c");
  f.scan("int f(int a, ...);\n");
  EXPECT_EQ(0, f.notices(3));
}

// Under C rules new, delete and friend lead to notice #24 and nothing more; their own counters
// belong to other languages. The three lines hold one such word each, hence 3.
TEST(Keywords, CKeywordNoticeIsAllThatHappensInC) {
  ScanFixture f("t.c");
  f.scan("p = new T;\ndelete p;\nfriend int g;\n");
  // rpt_notices has not been set, so this also shows that #24 is counted without it, unlike the
  // ellipsis notice.
  EXPECT_EQ(3, f.notices(24));
  EXPECT_EQ(0, f.G().file.new_count);
  EXPECT_EQ(0, f.G().file.delete_count);
  EXPECT_EQ(0, f.G().file.friend_count);
}

// A .h name does not settle the language by itself. The same line is scanned with the option on
// and with it untouched, and the notice and the counter trade places: 1 and 0 as C, then 0 and 1
// as C++.
TEST(Keywords, HeaderFilesFollowTheCOnlySwitch) {
  ScanFixture c_header("t.h");
  // Set after construction but before scan(), so the choice of language has to be taken from the
  // option no earlier than the scan.
  c_header.G().opt.h_files_c_only = 1;
  c_header.scan("p = new T;\n");
  EXPECT_EQ(1, c_header.notices(24));
  EXPECT_EQ(0, c_header.G().file.new_count);

  // A second fixture rather than a second scan, because counts add up within a fixture and the new
  // from the C pass would blur the result.
  ScanFixture cpp_header("t.h");
  cpp_header.scan("p = new T;\n");
  EXPECT_EQ(0, cpp_header.notices(24));
  EXPECT_EQ(1, cpp_header.G().file.new_count);
}

// Looks at the state behind notice #44 directly, halfway through a switch and again after it. The
// table rows can only show its effect at the end.
TEST(Keywords, SwitchFlagFollowsTheSwitchBody) {
  ScanFixture f("t.c");
  // The source stops just after the brace of the switch, so the flag can be seen while the body is
  // open.
  f.scan("{\n  switch (x) {\n");
  EXPECT_EQ(1, f.G().scan.lex.switch_flag);
  // Two braces are open at this point, the outer block's and the switch's, yet the value is 1 and
  // not 2.
  EXPECT_EQ(1, f.G().scan.lex.switch_brace);
  // Goes on from the first piece: block, switch and flag are still open, as scan() keeps its state
  // between calls on one fixture. The last brace closes the switch and leaves the outer block
  // open, so the flag has to fall with the switch body rather than with the end of the block.
  f.scan("  case 1:\n    break;\n  }\n");
  EXPECT_EQ(0, f.G().scan.lex.switch_flag);
  EXPECT_EQ(1, f.G().file.break_count);
  EXPECT_EQ(0, f.notices(44));
}

// The printed message: line number and the words filled in.
struct MessageCase {
  const char* name;
  const char* file;
  const char* source;
  // A piece of the output that must occur character for character, line feeds and indentation
  // included. It need not be the whole message: several rows stop after the first line, and the
  // "for without scope" row starts in the middle of the text.
  const char* expected;
};

const MessageCase kMessageCases[] = {
    {"ellipsis", "t.c", "int f(int a, ...);\n",
     "\n    NOTICE #3: Line 1, '...' ellipsis found for a variable argument list.\n"},
    {"assignment in if", "t.c", "x = 1;\nif (x = 2)\n",
     "\n    NOTICE #4: Line 2, '=' assignment identified within an 'if' condition.\n"},
    {"assignment in while", "t.c", "while (c = next())\n",
     "\n    NOTICE #5: Line 1, '=' assignment identified within an 'while' condition.\n"},
    {"pre-decrement", "t.c", "--i;\n",
     "\n    NOTICE #6: Line 1, pre-decrement '-- operator' identified.\n"},
    {"pre-decrement in a macro", "t.c", "#define DEC(x) (--x)\n",
     "\n    NOTICE #6: Line 1, a pre-decrement '-- operator' identified\n           within a "
     "MACRO."},
    {"pre-increment", "t.c", "++i;\n",
     "\n    NOTICE #7: Line 1, pre-increment '++ operator' identified.\n"},
    {"pre-increment in an object-like define", "t.c", "#define BUMP ++count\n",
     "\n    NOTICE #7: Line 1, pre-increment '++ operator' identified.\n"},
    {"pre-increment after a macro ended", "t.c", "#define F(x) (x)\n++i;\n",
     "\n    NOTICE #7: Line 2, pre-increment '++ operator' identified.\n"},
    {"pre-increment in a macro", "t.c", "#define INC(x) (++x)\n",
     "\n    NOTICE #7: Line 1, a pre-increment '++ operator' identified\n           within a "
     "MACRO."},
    {"pre-increment in a continued macro", "t.c", "#define INC(x) \\\n  (++x)\n",
     "\n    NOTICE #7: Line 2, a pre-increment '++ operator' identified\n           within a "
     "MACRO."},
    {"realloc", "t.c", "x = 1;\n\np = realloc(p, 8);\n",
     "\n    NOTICE #8: Line 3, realloc has been identified.\n"},
    {"goto", "t.c", "{\n  x = 1;\n  goto done;\n}\n",
     "\n    NOTICE #9: Line 3, 'goto' keyword identified.  This can cause\n"},
    {"if without scope", "t.c", "{\n  if (x)\n    y = 1;\n  z = 2;\n}\n",
     "\n    NOTICE #22: Line 2, The keyword, 'if', appears not to be delimited\n"},
    {"else if names if", "t.c", "{\n  if (a) {\n    b();\n  } else if (x) y = 1;\n  z = 2;\n}\n",
     "\n    NOTICE #22: Line 4, The keyword, 'if', appears not to be delimited\n"},
    {"do on one line", "t.c", "{\n  do x++; while (x < 5);\n}\n",
     "\n    NOTICE #22: Line 2, The keyword, 'do', appears not to be delimited\n"},
    {"for without scope", "t.c", "{\n  for (;;)\n    x++;\n}\n",
     "the intended scope of the 'for' statement.\n"},
    {"while without scope", "t.c", "{\n  while (x)\n    x--;\n}\n",
     "the intended scope of the 'while' statement.\n"},
    {"ternary", "t.c", "x = a ? b : c;\n",
     "\n    NOTICE #23: Line 1, The '?' operator was identified.  This implied\n"},
    {"C++ keyword", "t.c", "int x;\nwchar_t w;\n",
     "\n    NOTICE #24: Line 2, An ANSI C++ keyword 'wchar_t' has been found\n           within a "
     "C "
     "file."},
    {"C++ keyword in a C header", "t.h", "p = new T;\n",
     "\n    NOTICE #24: Line 1, An ANSI C++ keyword 'new' has been found\n"},
    {"void pointer", "t.c", "void *p;\n",
     "\n    NOTICE #26: Line 1, The type 'void *' has been identified.\n"},
    {"continue", "t.c", "{\n  continue\t;\n}\n",
     "\n    NOTICE #43: Line 2, The keyword 'continue' has been found.\n"},
    {"break", "t.c", "break;\n",
     "\n    NOTICE #44: Line 1, The keyword 'break' has been identified\n           outside a "
     "'switch' logic control structure."},
};

void PrintTo(const MessageCase& c, std::ostream* os) {
  *os << c.name;
}

// Kept apart from KeywordNotices because its rows expect text instead of a count.
class KeywordMessages : public ::testing::TestWithParam<MessageCase> {};

// Checks what the user gets to read, where KeywordNotices checks only how many notices were
// recorded. The two can differ, since a notice may be counted and not printed.
TEST_P(KeywordMessages, Printed) {
  const MessageCase& c = GetParam();
  ScanFixture f(c.file);
  f.G().opt.rpt_notices = 1;
  // Needed by the one row that scans t.h and expects it to be treated as C. The other rows use
  // t.c, which is C with or without the switch.
  f.G().opt.h_files_c_only = 1;
  f.scan(c.source);
  // find() returns npos when the text is absent, so this passes if the piece occurs anywhere,
  // whatever else was printed around it. The full output is added on failure, since wording and
  // spacing have to be compared by eye.
  EXPECT_NE(std::string::npos, f.output().find(c.expected)) << f.output();
}

INSTANTIATE_TEST_SUITE_P(Keywords, KeywordMessages, ::testing::ValuesIn(kMessageCases),
                         CaseName<MessageCase>);

// The body "do n++; while (n)" has no braces and so raises #22, but inside a function-like define
// the message is held back. Both halves are checked: the count must be 1 while the text is
// missing.
TEST(Keywords, ScopeNoticeInsideAFunctionLikeDefineIsCountedNotPrinted) {
  ScanFixture f("t.c");
  // Turned on so that the missing text is due to the define and not to notices being off.
  f.G().opt.rpt_notices = 1;
  f.scan("#define LOOP(n) do n++; while (n)\n");
  EXPECT_EQ(1, f.notices(22));
  EXPECT_EQ(std::string::npos, f.output().find("NOTICE #22"));
}

// With "else if" the scope question passes to the if. The same source is expected elsewhere to
// give one #22 that names 'if'; this test makes sure that else is not named as well.
TEST(Keywords, ElseIfNamesOnlyIf) {
  ScanFixture f("t.c");
  f.G().opt.rpt_notices = 1;
  f.scan("{\n  if (a) {\n    b();\n  } else if (x) y = 1;\n  z = 2;\n}\n");
  // The quotes are part of the search because the messages print the keyword in quotes.
  EXPECT_EQ(std::string::npos, f.output().find("'else'"));
}

// ---------------------------------------------------------------------------
// Fall-through comments.

struct FallthroughCase {
  const char* name;
  // Here the comments are the subject, while in the other tables text inside a comment is expected
  // to raise nothing. There is no file field because the test scans every row as t.c.
  const char* source;
  // Counted by line rather than by block of comments, so two neighbouring "// fall thru" lines
  // give 2.
  int expected;
};

const FallthroughCase kFallthroughCases[] = {
    {"fall thru", "/* fall thru */\n", 1},
    {"capital Fall thru", "/* Fall thru */\n", 0},
    {"fall through", "// fall through\n", 1},
    {"drop through", "// drop through\n", 1},
    {"drop thru", "// drop thru\n", 1},
    {"upper case", "/* FALL THROUGH */\n", 0},
    {"falls through", "/* falls through */\n", 0},
    {"comment after code", "x = 1; /* fall through */\n", 1},
    {"inside a block comment", "/*\n   fall thru\n */\n", 1},
    {"two comment lines", "// fall thru\n// fall thru\n", 2},
    {"words in a string", "s = \"fall thru\";\n", 0},
    {"far into a long line", "/* the cases of this switch then all fall through */\n", 1},
    {"blank and t on both sides of sixteen", "// abcdefg drop through\n", 1},
    {"many blanks before t, none a fall", "/* to the top, then to them at the end */\n", 0},
    {"at the end without a line feed", "/* the next case: the whole list will fall thru", 1},
    {"thr too near the line start", "/* thru fall thru */\n", 1},
};

void PrintTo(const FallthroughCase& c, std::ostream* os) {
  *os << c.name;
}

// Named after the phrase it tests, but instantiated under the same prefix as the other suites, so
// a filter on that prefix still reaches it.
class Fallthrough : public ::testing::TestWithParam<FallthroughCase> {};

TEST_P(Fallthrough, Count) {
  const FallthroughCase& c = GetParam();
  ScanFixture f("t.c");
  f.G().opt.rpt_functions = 1;  // the count serves the function notices only
  f.scan(c.source);
  // This counter sits directly in fn, not in fn.counts like those read through
  // FunctionCounterCase, so it could not be checked by a row of that table.
  EXPECT_EQ(c.expected, f.G().scan.fn.func_fallthrough_count) << c.source;
}

// As with the other tables, the array is the only place to edit when a phrase is added.
INSTANTIATE_TEST_SUITE_P(Keywords, Fallthrough, ::testing::ValuesIn(kFallthroughCases),
                         CaseName<FallthroughCase>);

}  // namespace
}  // namespace kdl
