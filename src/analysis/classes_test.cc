// Classes, interfaces, namespaces, packages and macros: names and nesting,
// base lists, members by visibility, class notices, the roll-up of member
// functions into their classes and namespaces, and macro definitions. Every
// expected value follows from the recognition rules by hand; the comments
// give the reasoning where it is not obvious.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cctype>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "analysis/macro_file.h"
#include "analysis/namespaces.h"
#include "analysis/scan_fixture.h"
#include "analysis/scanner.h"
#include "model/rollup.h"

namespace kdl {
namespace {

// The names of a list, head to tail, joined by '|'.
template <typename List>
std::string Names(List& list) {
  // The separator goes in only once something has been written, so an empty list gives "" and the
  // tables below use "" to say that no record is expected.
  std::string out;
  for (const auto& r : list.records()) {
    if (!out.empty()) out += '|';
    out += r->name;
  }
  return out;
}

// The nested flags of a list, head to tail, as a string of digits.
std::string NestedFlags(EntityList& list) {
  // One digit per record, in list order: an outer class followed by the class inside it reads
  // "01". Read beside Names, the nth digit belongs to the nth name.
  std::string out;
  for (const auto& r : list.records())
    out += std::to_string(r->nested);
  return out;
}

// Used where a report holds more text than the test is about. Tests that compare the whole of
// f.output() instead also fail on extra lines.
bool Contains(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

// A section marker line: hyphens, the label text centred near column 36,
// hyphens up to 72 characters; labels without "End" start on a new line.
std::string Marker(const std::string& label, int line) {
  std::string text = " " + label + " Line: " + std::to_string(line) + " ";
  int lead = 36 - static_cast<int>(text.size()) / 2;
  // A long label would drive lead to zero or below. At least one hyphen is kept, since a negative
  // count would turn into a huge unsigned length.
  std::string m = std::string(lead < 1 ? 1 : lead, '-') + text;
  // The size test has to come first: 72 - m.size() is unsigned and would wrap round for a marker
  // that is already longer than 72.
  if (m.size() < 72) m += std::string(72 - m.size(), '-');
  // The prefix depends on the word "End" anywhere in the label, so "Nested Class End" gets two
  // blanks only, while "Nested Class Begin" starts with a line break.
  return (label.find("End") != std::string::npos ? "  " : "\n  ") + m + "\n";
}

// ---------------------------------------------------------------------------
// Class and interface names, qualification and nesting.

struct NameCase {
  const char* name;
  // The extension decides the language of the scan: the word `interface` gives a record in t.java
  // and none in t.cpp.
  const char* file;
  const char* source;
  // With such an entry the scanner passes over this word after the keyword and takes a later word
  // as the class name.
  const char* macro;       // a name put into the macro list first, or nullptr
  // Names carry the prefix of an open namespace or package. Interface records have "Interface-" in
  // front of that prefix.
  const char* classes;     // class list names joined by '|'
  const char* interfaces;  // interface list names joined by '|'
  const char* nested;      // nested flags of the class list
  // With 0 the line is not looked at, even when a record exists, as in the row for an interface in
  // a package.
  int first_line;          // line of the first class record (0: none)
};

const NameCase kNameCases[] = {
    // A ';' before the line end makes the keyword a declaration.
    {"forward declaration", "t.cpp", "class A;\n", nullptr, "", "", "", 0},
    // The name is read from the next line's start; the record keeps the
    // keyword's line.
    {"name on the next line", "t.cpp", "class\nA\n{\n};\n", nullptr, "A", "", "0", 1},
    {"name after a line comment", "t.cpp", "class // the widget\nA {\n};\n", nullptr, "A", "", "0",
     1},
    {"name after a block comment", "t.cpp", "class /* the widget */ A {\n};\n", nullptr, "A", "",
     "0", 1},
    {"macro before the name", "t.cpp", "class EXPORT A {\n};\n", "EXPORT", "A", "", "0", 1},
    {"macro with a parenthesised argument", "t.cpp", "class DECL (x) B {\n};\n", "DECL", "B", "",
     "0", 1},
    // Outer classes are named only while a namespace is open.
    {"nested in a namespace", "t.cpp", "namespace N {\nclass Outer {\nclass Inner {\n};\n};\n}\n",
     nullptr, "N::Outer|N::Outer::Inner", "", "01", 2},
    {"nested without a namespace", "t.cpp", "class Outer {\nclass Inner {\n};\n};\n", nullptr,
     "Outer|Inner", "", "01", 1},
    {"nested in a package", "t.java", "package p.q;\nclass Outer {\nclass Inner {\n}\n}\n", nullptr,
     "p.q.Outer|p.q.Outer.Inner", "", "01", 2},
    {"interface in a package", "t.java", "package p.q;\ninterface Shape {\n}\n", nullptr, "",
     "Interface-p.q.Shape", "", 0},
    // `interface` is a plain word outside Java.
    {"interface in a C++ file", "t.cpp", "interface Shape {\n};\n", nullptr, "", "", "", 0},
};

// Holds no state of its own. Each test body builds its own ScanFixture, so no row sees lists or
// counters left by another.
class ClassNames : public ::testing::TestWithParam<NameCase> {};

TEST_P(ClassNames, RecordsAndNesting) {
  const NameCase& c = GetParam();
  ScanFixture f(c.file);
  // The entry must be in the list before the scan starts, because the name is chosen while the
  // class header is read.
  if (c.macro != nullptr) add_named_entry(c.macro, 0, 0, f.G().macro_list, false);
  f.scan(c.source);
  EXPECT_EQ(c.classes, Names(f.G().class_list));
  EXPECT_EQ(c.interfaces, Names(f.G().interface_list));
  EXPECT_EQ(c.nested, NestedFlags(f.G().class_list));
  // List and counter agree here because each record comes from a class found in the text. The
  // roll-up tests below show records that are made without raising class_count.
  EXPECT_EQ(f.G().class_list.count(), f.G().file.class_count);
  EXPECT_EQ(f.G().interface_list.count(), f.G().file.interface_count);
  if (c.first_line > 0) {
    // The class list has precedence; the interface list is consulted only if no class was
    // recorded. A row with a line number must therefore expect at least one record in one of the
    // two lists, or records()[0] would not exist.
    EntityList& list = f.G().class_list.empty() ? f.G().interface_list : f.G().class_list;
    EXPECT_EQ(c.first_line, list.records()[0]->line);
  }
}

// The suffix of each generated test name comes from CaseName. GoogleTest needs these suffixes to
// be unique within a suite, so two rows of one table must not share a name.
INSTANTIATE_TEST_SUITE_P(Classes, ClassNames, ::testing::ValuesIn(kNameCases), CaseName<NameCase>);

TEST(Classes, MacroArgumentBeforeTheNameIsPassedOver) {
  // Its parentheses are not counted and do not end the header, so the brace
  // still opens the body and the member is counted.
  ScanFixture f("t.cpp");
  f.G().opt.rpt_classes = 1;
  // Without this entry there would be no reason to skip DECL and its argument, and the name
  // expected below could not be B.
  add_named_entry("DECL", 0, 0, f.G().macro_list, false);
  f.scan("class DECL (x) B {\n    int v;\n};\n");
  EXPECT_EQ(0, f.G().file.open_paren_count);
  EXPECT_EQ(0, f.G().file.close_paren_count);
  // A fatal assertion, because the next check reads the first record and must not run on an empty
  // list.
  ASSERT_EQ("B", Names(f.G().class_list));
  // No visibility word stands in the body, so v falls under the default of a class and is counted
  // as private.
  EXPECT_EQ(1, f.G().class_list.records()[0]->attributes_private);
}

// Nothing is closed, so the saved classes are still there when the scan ends. C0 to C32 are 33
// classes; the innermost is the current one and the other 32 are saved at positions 0 to 31, hence
// nindex 31. With nothing saved, nindex is -1.
TEST(Classes, ThirtyTwoOuterClassesCanBeSaved) {
  std::string text;
  for (int n = 0; n < 33; ++n)
    text += "class C" + std::to_string(n) + " {\n";
  ScanFixture f("t.cpp");
  f.scan(text);
  EXPECT_EQ(31, f.G().scan.cls.nindex);
  EXPECT_EQ(33, f.G().class_list.count());
}

// One class more than in the test above: C33 would need C32 saved as the 33rd outer class, and the
// scan stops the process instead.
TEST(ClassesDeathTest, ThirtyThirdNestedPushEndsTheRun) {
  std::string text;
  for (int n = 0; n < 34; ++n)
    text += "class C" + std::to_string(n) + " {\n";
  // The statement runs in a child process, and GoogleTest matches the pattern against what the
  // child writes to stderr. The fixture is therefore built inside the block and given stderr as
  // its output.
  EXPECT_EXIT(
      {
        ScanFixture f("t.cpp", stderr);
        f.scan(text);
      },
      ::testing::ExitedWithCode(255), "\n  Error: Max Nested Classes Reached\n  Aborting process");
}

// ---------------------------------------------------------------------------
// Base-class lists, with class metrics and notices on (the list is finished
// at the body brace).

struct BaseCase {
  const char* name;
  const char* file;
  const char* source;
  // With nullptr the record must have no base list and the report no "Inheritance:" line. Other
  // texts are compared exactly, double blanks included.
  const char* inheritance;  // stored and printed text, or nullptr for none
  // How often notice 42 is expected. In this table it goes with a comma in the stored text, except
  // in the row whose first '<' comes after the first comma.
  int notice42;
  // Selects the list that must hold the single record: interface_list when true, class_list
  // otherwise.
  bool interface;
};

const BaseCase kBaseCases[] = {
    // Visibility words vanish; a blank is written after the comma, which
    // already had one.
    {"two plain bases", "t.cpp", "class D : public B1, private B2 {\n};\n", "B1,  B2", 1, false},
    {"one plain base", "t.cpp", "class E : public B {\n};\n", "B", 0, false},
    {"one template base with a comma", "t.cpp", "class M : public Map<int, char> {\n};\n",
     "Map<int,  char>", 1, false},
    // The first '<' stands after the first comma.
    {"plain base then a template base", "t.cpp", "class W : public B1, public Map<int> {\n};\n",
     "B1,  Map<int>", 0, false},
    {"list continued on later lines", "t.cpp", "class D : public B1,\n    public B2\n{\n};\n",
     "B1,  B2", 1, false},
    {"trailing line comment", "t.cpp", "class F : public B // base\n{\n};\n", "B", 0, false},
    {"extends and implements", "t.java", "class C extends B implements I, J {\n}\n", "B", 0, false},
    {"implements alone", "t.java", "class C implements I, J {\n}\n", nullptr, 0, false},
    {"interface extending two", "t.java", "interface K extends A, B {\n}\n", "A,  B", 1, true},
};

class BaseLists : public ::testing::TestWithParam<BaseCase> {};

TEST_P(BaseLists, CleanedTextNoticeAndLine) {
  const BaseCase& c = GetParam();
  ScanFixture f(c.file);
  // Both switches must be set before the scan: class metrics make the scanner keep the list, and
  // the report line is written while the scan runs.
  f.G().opt.rpt_classes = 1;
  f.G().opt.rpt_notices = 1;
  f.scan(c.source);
  EntityList& list = c.interface ? f.G().interface_list : f.G().class_list;
  // Fatal, because the reference taken next needs a first record.
  ASSERT_EQ(1, list.count());
  const MetricRecord& r = *list.records()[0];
  // The null case is split off first, since comparing a null char pointer with a std::string is
  // undefined.
  if (c.inheritance == nullptr) {
    EXPECT_FALSE(r.has_inheritance);
    EXPECT_FALSE(Contains(f.output(), "Inheritance:"));
  } else {
    EXPECT_TRUE(r.has_inheritance);
    EXPECT_EQ(c.inheritance, r.inheritance);
    // The line break at the end is part of the searched text, so leftovers after the last base,
    // such as a trailing comment, would be noticed.
    EXPECT_TRUE(Contains(f.output(), std::string("  Inheritance: ") + c.inheritance + "\n"))
        << f.output();
  }
  EXPECT_EQ(c.notice42, f.notices(42));
}

INSTANTIATE_TEST_SUITE_P(Classes, BaseLists, ::testing::ValuesIn(kBaseCases), CaseName<BaseCase>);

TEST(Classes, MultipleInheritanceNoticeNamesTheClass) {
  ScanFixture f("t.cpp");
  f.G().opt.rpt_classes = 1;
  f.G().opt.rpt_notices = 1;
  f.scan("class D : public B1, private B2 {\n};\n");
  // BaseLists only counts this notice. Here its wording is fixed, with the line of the class
  // header and the name of the class filled in.
  EXPECT_TRUE(Contains(f.output(),
                       "\n    NOTICE #42: Line 1, Class multiple inheritance has been\n"
                       "           identified for class D.\n"))
      << f.output();
}

TEST(Classes, BaseListIsKeptOnlyWithClassMetrics) {
  // No option is set. The class still gets its record, but its base list is not stored, and
  // without the list there is nothing to raise notice 42 from.
  ScanFixture f("t.cpp");
  f.scan("class D : public B1, private B2 {\n};\n");
  ASSERT_EQ(1, f.G().class_list.count());
  EXPECT_FALSE(f.G().class_list.records()[0]->has_inheritance);
  EXPECT_EQ(0, f.notices(42));
}

// ---------------------------------------------------------------------------
// Members by visibility. Class metrics and function metrics are on (a
// method defined in the body closes, which clears its member marks).

struct MemberCase {
  const char* name;
  const char* file;
  const char* source;
  bool interface;
  // Expected counts, methods first and then attributes, each in the order public, protected,
  // private.
  int m_pub, m_prot, m_priv, a_pub, a_prot, a_priv;
  // Expected numbers of notices 34 (pointer data), 35 (public data) and 36 (protected data).
  int n34, n35, n36;
};

// In the first row f gives one public method and x, y, z three public attributes, yet notice 35
// comes once, for the statement and not for each name. g and p give one protected method and one
// protected attribute with notice 36. q and s are the two private attributes, and the '*' of s
// raises notice 34 although s is private.
const MemberCase kMemberCases[] = {
    // Three names in one statement count 3.
    {"visibility sections", "t.cpp",
     "class A {\npublic:\n    int f();\n    int x, y, z;\nprotected:\n    void g();\n    int p;\n"
     "private:\n    int q;\n    char *s;\n};\n",
     false, 1, 1, 0, 3, 1, 2, 1, 1, 1},
    {"private by default", "t.cpp", "class A {\n    int a;\n    int m();\n};\n", false, 0, 0, 1, 0,
     0, 1, 0, 0, 0},
    {"method defined in the body", "t.cpp",
     "class A {\npublic:\n    int get() { return v; }\n    int v;\n};\n", false, 1, 0, 0, 1, 0, 0,
     0, 1, 0},
    {"initialised public data", "t.cpp", "class A {\npublic:\n    int n = 3;\n};\n", false, 0, 0, 0,
     1, 0, 0, 0, 1, 0},
    // The struct's body is a block: its member is not the class's.
    {"member struct", "t.cpp",
     "class A {\n    struct S {\n        int a;\n    };\n    int b;\n};\n", false, 0, 0, 0, 0, 0, 1,
     0, 0, 0},
    {"typedef", "t.cpp", "class A {\npublic:\n    typedef int T;\n};\n", false, 0, 0, 0, 0, 0, 0, 0,
     0, 0},
    {"interface members are private", "t.java",
     "interface K {\n    void run();\n    int SIZE = 3;\n}\n", true, 0, 0, 1, 0, 0, 1, 0, 0, 0},
};

class ClassMembers : public ::testing::TestWithParam<MemberCase> {};

TEST_P(ClassMembers, CountsAndDataNotices) {
  const MemberCase& c = GetParam();
  ScanFixture f(c.file);
  f.G().opt.rpt_classes = 1;
  // Needed for the row with get(): the closing of its body clears the marks left by the method, so
  // that v after it is counted as data.
  f.G().opt.rpt_functions = 1;
  f.scan(c.source);
  EntityList& list = c.interface ? f.G().interface_list : f.G().class_list;
  ASSERT_EQ(1, list.count());
  const MetricRecord& r = *list.records()[0];
  EXPECT_EQ(c.m_pub, r.methods_public);
  EXPECT_EQ(c.m_prot, r.methods_protected);
  EXPECT_EQ(c.m_priv, r.methods_private);
  EXPECT_EQ(c.a_pub, r.attributes_public);
  EXPECT_EQ(c.a_prot, r.attributes_protected);
  EXPECT_EQ(c.a_priv, r.attributes_private);
  // These notices are counted although the test leaves notice printing off; the option governs
  // whether their text is written.
  EXPECT_EQ(c.n34, f.notices(34));
  EXPECT_EQ(c.n35, f.notices(35));
  EXPECT_EQ(c.n36, f.notices(36));
}

INSTANTIATE_TEST_SUITE_P(Classes, ClassMembers, ::testing::ValuesIn(kMemberCases),
                         CaseName<MemberCase>);

TEST(Classes, DataNoticesStandAtTheMemberLine) {
  ScanFixture f("t.cpp");
  f.G().opt.rpt_notices = 1;
  f.scan("class A {\npublic:\n    int *p;\nprotected:\n    int q;\n};\n");
  std::string out = f.output();
  EXPECT_TRUE(
      Contains(out, "\n    NOTICE #35: Line 3, Public data has been identified with a class\n"))
      << out;
  EXPECT_TRUE(
      Contains(out, "\n    NOTICE #34: Line 3, A pointer to a data object has been detected\n"))
      << out;
  EXPECT_TRUE(
      Contains(out, "\n    NOTICE #36: Line 5,  Protected data has been identified with a class\n"))
      << out;
}

TEST(Classes, MemberTraceLinesWhenClassMembersAreShown) {
  // One line per counted member, with the line number and the line's text.
  ScanFixture f("t.cpp");
  // This switch alone produces the lines; class metrics are not turned on.
  f.G().show_class_methods = 1;
  f.scan(
      "class A {\n    int a;\n    int m();\npublic:\n    int b;\nprotected:\n    int c();\n"
      "    int d;\n};\n");
  // a and m stand before the first visibility word and are traced as private. The whole output is
  // compared, so a line for anything other than the five members would fail the test.
  EXPECT_EQ(
      "  Class Data Private    : 2   |     int a;\n"
      "  Class Method Private  : 3   |     int m();\n"
      "  Class Data Public     : 5   |     int b;\n"
      "  Class Method Protected: 7   |     int c();\n"
      "  Class Data Protected  : 8   |     int d;\n",
      f.output());
}

// ---------------------------------------------------------------------------
// Class blocks in the per-file report.

TEST(ClassBlocks, InterfaceWithNotices) {
  ScanFixture f("t.java");
  f.G().opt.rpt_classes = 1;
  f.G().opt.rpt_notices = 1;
  f.scan("interface I {\n}\n");
  // Both lines count as LOC; the second holds only a brace, which leaves eLOC 1, and there is no
  // statement, so lLOC is 0. The block opens with an interface marker but closes with "Class End".
  // The "Interface-" in front of the recorded name is not printed.
  EXPECT_EQ(Marker("Interface Begin", 1) + "  Interface: I\n" +
                "\n    NOTICE #31: Class comments, 0.0% are less than 10%.\n" +
                "\n  Interface: I\n" +
                "  Attributes   Publ 0        Prot 0        Private 0        Total        0\n"
                "  Methods      Publ 0        Prot 0        Private 0        Total        0\n"
                "  LOC 2        eLOC 1        lLOC 0        Comment 0        Lines        2\n" +
                Marker("Class End", 2),
            f.output());
}

TEST(ClassBlocks, NestedClassMarkers) {
  ScanFixture f("t.cpp");
  f.G().opt.rpt_classes = 1;
  f.G().opt.rpt_notices = 1;
  f.scan("class O {\nclass I {\n};\n};\n");
  std::string out = f.output();
  EXPECT_TRUE(Contains(out, Marker("Nested Class Begin", 2) + "  Nested Class: I\n")) << out;
  EXPECT_TRUE(Contains(out, "\n  Nested Class: I\n")) << out;
  EXPECT_TRUE(Contains(out, Marker("Nested Class End", 3))) << out;
  EXPECT_TRUE(Contains(out, Marker("Class End", 4))) << out;
}

TEST(ClassBlocks, TemplateHeaderUnderTheClassName) {
  // Without notices the block is printed when the class closes: LOC 3
  // (lines 2 to 4), line 4 holds only a brace.
  ScanFixture f("t.cpp");
  f.G().opt.rpt_classes = 1;
  f.scan("template <class T>\nclass Box {\n    T v;\n};\n");
  // The header is counted as a template, and the word `class` inside its angle brackets gives no
  // record: the list below holds Box alone.
  EXPECT_EQ(1, f.G().file.template_count);
  EXPECT_EQ("Box", Names(f.G().class_list));
  EXPECT_EQ(
      "  Class: Box\n"
      "         template <class T>\n"
      "  Attributes   Publ 0        Prot 0        Private 1        Total        1\n"
      "  Methods      Publ 0        Prot 0        Private 0        Total        0\n"
      "  LOC 3        eLOC 2        lLOC 1        Comment 0        Lines        3\n"
      "\n",
      f.output());
}

TEST(ClassBlocks, NamespaceBeginAfterANoticeHasAnEmptyLineFirst) {
  ScanFixture f("t.cpp");
  f.G().opt.rpt_classes = 1;
  f.G().opt.rpt_notices = 1;
  f.scan("\tint x;\nnamespace N {\n}\n");
  EXPECT_TRUE(Contains(f.output(), "may not display properly.\n\n  Namespace Begin: N\n"))
      << f.output();
}

// ---------------------------------------------------------------------------
// Notices raised when a class closes, and inside a class body.

struct CloseCase {
  const char* name;
  const char* source;
  // Goes straight into opt.rpt_notices. Unlike the data notices above, those in this table are
  // expected only when it is 1.
  int notices_on;
  // Rows that look at another notice use 100, far above the two methods at most in these classes,
  // so that the method limit plays no part.
  int max_methods;
  int number;  // the notice looked at
  int expected;
};

// These classes differ only in the destructor: none here, a virtual one next, then a plain one.
// Notice 37 is expected for the first and the third.
const char kVirtualMethod[] = "class B {\npublic:\n    virtual void draw();\n};\n";
const char kVirtualDestructor[] =
    "class B {\npublic:\n    virtual ~B();\n    virtual void draw();\n};\n";
const char kPlainDestructor[] = "class B {\npublic:\n    ~B();\n    virtual void draw();\n};\n";
const char kTwoMethods[] = "class A {\n    void f();\n    void g();\n};\n";
// Comments 2 of LOC 3 + comments 2: 40 %.
const char kCommented[] = "// A counter.\nclass A {\n    int x; // value\n};\n";

// The method limit is inclusive: two methods raise notice 39 with a maximum of 1, but not with a
// maximum of 2. The last row passes the 10 % comment limit with its 40 %, and to reach that the
// comment line above the class has to count for the class.
const CloseCase kCloseCases[] = {
    {"virtual method without virtual destructor", kVirtualMethod, 1, 100, 37, 1},
    {"virtual destructor", kVirtualDestructor, 1, 100, 37, 0},
    {"destructor not virtual", kPlainDestructor, 1, 100, 37, 1},
    {"virtual destructor notice needs notices", kVirtualMethod, 0, 100, 37, 0},
    {"more methods than the maximum", kTwoMethods, 1, 1, 39, 1},
    {"methods up to the maximum", kTwoMethods, 1, 2, 39, 0},
    {"no comments", kTwoMethods, 1, 100, 31, 1},
    {"comment notice needs notices", kTwoMethods, 0, 100, 31, 0},
    {"comments above and inside", kCommented, 1, 100, 31, 0},
};

class CloseNotices : public ::testing::TestWithParam<CloseCase> {};

TEST_P(CloseNotices, Raised) {
  const CloseCase& c = GetParam();
  ScanFixture f("t.cpp");
  f.G().opt.rpt_classes = 1;
  f.G().opt.rpt_notices = c.notices_on;
  // Set before the scan, because the limit is tested when the class closes, and that happens
  // during the scan.
  f.G().cfg.max_class_methods = c.max_methods;
  f.scan(c.source);
  EXPECT_EQ(c.expected, f.notices(c.number));
}

INSTANTIATE_TEST_SUITE_P(Classes, CloseNotices, ::testing::ValuesIn(kCloseCases),
                         CaseName<CloseCase>);

TEST(Classes, CommentAndWhiteSpaceNoticeTexts) {
  // The white space is taken from the name on: the blank after "class" and
  // the one in the member line, 2 of the 59 characters of lines 2 and 3.
  ScanFixture f("t.cpp");
  f.G().opt.rpt_classes = 1;
  f.G().opt.rpt_notices = 1;
  f.scan("class A{\nint abcdefghijklmnopqrstuvwxyzabcdefghijklmnopqrstuvwxyz;\n};\n");
  std::string out = f.output();
  // One search covers both notices, so it also checks that the comment notice comes directly
  // before the white space notice.
  EXPECT_TRUE(Contains(out,
                       "\n    NOTICE #31: Class comments, 0.0% are less than 10%.\n"
                       "\n    NOTICE #16: Class white space, 3.4% is less than 10%.\n"))
      << out;
  EXPECT_EQ(1, f.notices(16));
}

TEST(Classes, MethodMaximumNoticeText) {
  ScanFixture f("t.cpp");
  f.G().opt.rpt_classes = 1;
  f.G().opt.rpt_notices = 1;
  f.G().cfg.max_class_methods = 1;
  f.scan(kTwoMethods);
  // The 1 in the text is the configured maximum, not the number of methods found, which is 2.
  EXPECT_TRUE(Contains(f.output(),
                       "\n    NOTICE #39: The Number of class methods exceeds the specified\n"
                       "           maximum of 1 methods (public, protected and private).\n"))
      << f.output();
}

TEST(Classes, VirtualCountsOnlyInsideClasses) {
  ScanFixture f("t.cpp");
  f.scan("virtual int x;\nclass B {\n    virtual ~B();\n    virtual void f();\n};\n");
  EXPECT_EQ(2, f.G().file.virtual_count);
}

struct FriendCase {
  const char* name;
  const char* source;
  // Expected count of notice 15. The friend counter is not part of the row, as it must be 1 in
  // both.
  int notice15;
};

const FriendCase kFriendCases[] = {
    {"friend class", "class A {\n    friend class B;\n};\n", 1},
    // The '(' clears the statement's friend mark.
    {"friend function", "class A {\n    friend void g(int);\n};\n", 0},
};

class FriendNotice : public ::testing::TestWithParam<FriendCase> {};

TEST_P(FriendNotice, RaisedForFriendClassesOnly) {
  const FriendCase& c = GetParam();
  ScanFixture f("t.cpp");
  f.scan(c.source);
  // Printing of notices is not turned on here; the notice is counted all the same.
  EXPECT_EQ(c.notice15, f.notices(15));
  EXPECT_EQ(1, f.G().file.friend_count);
  // The class named in a friend declaration must not get a record: B is missing from the list.
  EXPECT_EQ("A", Names(f.G().class_list));
}

INSTANTIATE_TEST_SUITE_P(Classes, FriendNotice, ::testing::ValuesIn(kFriendCases),
                         CaseName<FriendCase>);

TEST(Classes, FriendNoticeNamesTheWordBeforeTheSemicolon) {
  ScanFixture f("t.cpp");
  f.G().opt.rpt_notices = 1;
  // The blank before the semicolon is deliberate: the quoted name must still be Helper, without
  // the blank.
  f.scan("class A {\n    friend class Helper ;\n};\n");
  EXPECT_TRUE(Contains(f.output(),
                       "\n    NOTICE #15: Line 2, friend class 'Helper' identified.\n"
                       "           This is a problematic construct as it breaks encapsulation.\n"))
      << f.output();
}

TEST(Classes, ClassInsideFunctionBody) {
  ScanFixture f("t.cpp");
  f.G().opt.rpt_notices = 1;
  f.scan("int f()\n{\n    class L {\n    };\n    return 0;\n}\n");
  // The local class raises the notice, but it is neither recorded nor counted, as the two zero
  // checks at the end of this test show.
  EXPECT_EQ(1, f.notices(33));
  EXPECT_TRUE(
      Contains(f.output(), "\n    NOTICE #33: Line 3, A class definition has been identified\n"))
      << f.output();
  EXPECT_EQ(0, f.G().class_list.count());
  EXPECT_EQ(0, f.G().file.class_count);
}

// ---------------------------------------------------------------------------
// Member functions rolled into their classes.

TEST(ClassRollUp, OutOfClassDefinitionAddsAllItsMetrics) {
  // Body lines 6 to 11: LOC 6; lines 6, 9 and 11 hold only a brace (the
  // closing brace is tested before the function closes), eLOC 3;
  // two statements; one if, so complexity 2; two return points.
  ScanFixture f("t.cpp");
  // Only function metrics are on. The class then adds no lines of its own, and the figures below
  // are those of the function body alone.
  f.G().opt.rpt_functions = 1;
  f.scan(
      "class A {\npublic:\n    int f(int k);\n};\nint A::f(int k)\n{\n    if (k) {\n"
      "        return 1;\n    }\n    return 0;\n}\n");
  ASSERT_EQ("A", Names(f.G().class_list));
  const MetricRecord& a = *f.G().class_list.records()[0];
  // Fields that are not set here keep their defaults and still take part in the comparison, so a
  // stray value in any compared field would show up.
  Metrics expected;
  expected.loc = 6;
  expected.eloc = 3;
  expected.lloc = 2;
  expected.lines = 6;
  expected.cyclo = 2;
  expected.params = 1;
  expected.returns = 2;
  EXPECT_EQ(expected, a.metrics);
  EXPECT_FLOAT_EQ(1.0f, a.function_count);
}

TEST(ClassRollUp, UnknownClassIsCreated) {
  ScanFixture f("t.cpp");
  f.G().opt.rpt_functions = 1;
  // No class Z is declared anywhere in this text. The record comes from the qualifier of g when g
  // is rolled up.
  f.scan("int Z::g()\n{\n    return 0;\n}\n");
  ASSERT_EQ("Z", Names(f.G().class_list));
  const MetricRecord& z = *f.G().class_list.records()[0];
  Metrics expected;
  expected.loc = 3;
  expected.eloc = 1;
  expected.lloc = 1;
  expected.lines = 3;
  expected.cyclo = 1;
  expected.returns = 1;
  EXPECT_EQ(expected, z.metrics);
  EXPECT_FLOAT_EQ(1.0f, z.function_count);
  EXPECT_EQ(4, z.line);
  // A record made this way is no class found in the file.
  EXPECT_EQ(0, f.G().file.class_count);
}

TEST(ClassRollUp, NestedMethodAddsComplexityToEachEnclosingClass) {
  ScanFixture f("t.cpp");
  f.G().opt.rpt_functions = 1;
  f.scan(
      "namespace N {\nclass Outer {\nclass Inner {\n    int f(int a, int b) {\n        return a;\n"
      "    }\n};\n};\n}\n");
  ASSERT_EQ("N::Outer::Inner::f", Names(f.G().function_list));
  ASSERT_EQ("N::Outer|N::Outer::Inner", Names(f.G().class_list));
  // Only the complexity values: the class counts its own lines.
  Metrics complexity;
  // One straight path gives complexity 1; a and b are two parameters; there is one return. Class
  // metrics are off, so no line counts are expected.
  complexity.cyclo = 1;
  complexity.params = 2;
  complexity.returns = 1;
  // Outer and Inner must hold the same figures: the method is added in full to both and not shared
  // out between them.
  for (const auto& r : f.G().class_list.records()) {
    SCOPED_TRACE(r->name);
    EXPECT_EQ(complexity, r->metrics);
    EXPECT_FLOAT_EQ(1.0f, r->function_count);
  }
  // A method of a class does not reach the namespace when it closes. Compare QualifyAndRollUp,
  // where a function standing directly in the namespace does.
  EXPECT_FLOAT_EQ(0.0f, f.G().namespace_list.find("N")->function_count);
}

TEST(ClassRollUp, NestedMethodWithoutNamespaceReachesItsClassOnce) {
  // Inner is named "Inner", its method "Inner::f". After the first cut no
  // separator is left, so nothing more is looked up.
  ScanFixture f("t.cpp");
  f.G().opt.rpt_functions = 1;
  f.scan("class Outer {\nclass Inner {\n    int f() {\n        return 0;\n    }\n};\n};\n");
  // Looked up by name, so the result does not depend on the order of the list; the null check is
  // fatal because the pointer is used next.
  MetricRecord* inner = f.G().class_list.find("Inner");
  ASSERT_NE(nullptr, inner);
  EXPECT_FLOAT_EQ(1.0f, inner->function_count);
  EXPECT_EQ(1, inner->metrics.cyclo);
  // The method's name holds no trace of Outer, so Outer gets nothing. In the test above the open
  // namespace puts the outer class into the name, and both classes are reached.
  EXPECT_FLOAT_EQ(0.0f, f.G().class_list.find("Outer")->function_count);
}

// Without function reports a function body still ends at its brace, so a
// class after it is recognised (and no #33 is raised for it).
TEST(Classes, ClassAfterAFunctionWithoutFunctionReports) {
  ScanFixture f("t.cpp");
  f.G().opt.rpt_classes = 1;
  f.G().opt.rpt_notices = 1;
  // Both kinds of body stand before B, a method inside a class and a free function. If either were
  // still taken as open, B would look like a class inside a function.
  f.scan("class A {\n  void f() { }\n};\nvoid g() {\n}\nclass B {\n  int x;\n};\n");
  EXPECT_NE(nullptr, f.G().class_list.find("B"));
  EXPECT_EQ(2, f.G().file.class_count);
  EXPECT_EQ(0, f.notices(33));
  // Function records are made only with function metrics on, so following the braces must not
  // depend on them.
  EXPECT_EQ(0u, f.G().function_list.records().size());
}

TEST(ClassRollUp, InterfaceMethodsAreLookedUpInTheClassList) {
  // Only the class list is searched, so the qualifiers of methods defined in
  // interfaces become class records: g adds to new records for J and for I,
  // f then finds the one for I.
  ScanFixture f("t.java");
  f.G().opt.rpt_functions = 1;
  f.scan(
      "package p;\ninterface I {\n    interface J {\n        default int g() {\n"
      "            return 0;\n        }\n    }\n    default int f() {\n        return 0;\n    "
      "}\n}\n");
  // Functions are listed in the order in which they close, so g comes before f. The interface list
  // below has the outer interface first.
  EXPECT_EQ("Interface-p.I.J.g|Interface-p.I.f", Names(f.G().function_list));
  EXPECT_EQ("Interface-p.I|Interface-p.I.J", Names(f.G().interface_list));
  EXPECT_EQ("Interface-p.I.J|Interface-p.I", Names(f.G().class_list));
  EXPECT_FLOAT_EQ(1.0f, f.G().class_list.find("Interface-p.I.J")->function_count);
  // One from g, which reaches both levels, and one from f.
  EXPECT_FLOAT_EQ(2.0f, f.G().class_list.find("Interface-p.I")->function_count);
  // The two class records come from the roll-up alone, and such records leave the counter
  // untouched.
  EXPECT_EQ(0, f.G().file.class_count);
}

TEST(ClassRollUp, TemplateArgumentsAreCutFromTheQualifier) {
  ScanFixture f("t.cpp");
  f.G().opt.rpt_functions = 1;
  f.scan(
      "template <class T>\nclass Box {\n};\ntemplate <class T>\nint Box<T>::get()\n{\n"
      "    return 0;\n}\n");
  // The function keeps its full written name. Only the lookup drops "<T>", so get lands in the
  // existing record for Box and no second one appears.
  EXPECT_EQ("Box<T>::get", Names(f.G().function_list));
  EXPECT_EQ("Box", Names(f.G().class_list));
  EXPECT_FLOAT_EQ(1.0f, f.G().class_list.records()[0]->function_count);
}

// ---------------------------------------------------------------------------
// Namespaces.

struct QualifyCase {
  const char* name;
  const char* source;
  const char* function;
};

// The namespace goes in front unless the name already starts with that same namespace as a whole
// qualifier. Inside N, "N::g" stays as it is and "A::f" becomes "N::A::f". Inside Nx, "N::g" must
// become "Nx::N::g", although N is how Nx begins.
const QualifyCase kQualifyCases[] = {
    {"plain name", "namespace N {\nint f()\n{\n    return 0;\n}\n}\n", "N::f"},
    {"other qualifier", "namespace N {\nint A::f()\n{\n    return 0;\n}\n}\n", "N::A::f"},
    {"own qualifier", "namespace N {\nint N::g()\n{\n    return 0;\n}\n}\n", "N::g"},
    {"qualifier that only begins like it", "namespace Nx {\nint N::g()\n{\n    return 0;\n}\n}\n",
     "Nx::N::g"},
};

class NamespaceQualification : public ::testing::TestWithParam<QualifyCase> {};

TEST_P(NamespaceQualification, FunctionName) {
  const QualifyCase& c = GetParam();
  ScanFixture f("t.cpp");
  f.G().opt.rpt_functions = 1;
  f.scan(c.source);
  EXPECT_EQ(c.function, Names(f.G().function_list));
}

INSTANTIATE_TEST_SUITE_P(Namespaces, NamespaceQualification, ::testing::ValuesIn(kQualifyCases),
                         CaseName<QualifyCase>);

TEST(Namespaces, QualifyAndRollUp) {
  ScanFixture f("t.cpp");
  f.G().opt.rpt_classes = 1;
  f.G().opt.rpt_functions = 1;
  f.scan("namespace N {\nclass A {\n};\nint f()\n{\n    return 0;\n}\n}\n");
  std::string out = f.output();
  EXPECT_TRUE(Contains(out, "  Namespace Begin: N\n\n")) << out;
  EXPECT_TRUE(Contains(out, "  Namespace End: N\n\n")) << out;
  EXPECT_EQ("N::A", Names(f.G().class_list));
  EXPECT_EQ("N::f", Names(f.G().function_list));
  EXPECT_EQ("N", Names(f.G().namespace_list));
  EXPECT_EQ(1, f.G().file.namespace_count);
  // Back to 0, so the last brace closed the namespace and not just the function.
  EXPECT_EQ(0, f.G().scan.ns.namespace_flag);

  // N::f (LOC 3, eLOC 1) went to the namespace when it closed.
  MetricRecord& n = *f.G().namespace_list.find("N");
  EXPECT_EQ(1, n.line);
  EXPECT_EQ(3, n.metrics.loc);
  EXPECT_EQ(1, n.metrics.eloc);
  EXPECT_EQ(1, n.metrics.returns);
  EXPECT_FLOAT_EQ(1.0f, n.function_count);

  // The class (LOC 2, lines 2 and 3) adds its lines and one class.
  add_class_to_namespace(*f.G().class_list.records()[0], f.G());
  // 3 from the function and 2 from the class.
  EXPECT_EQ(5, n.metrics.loc);
  EXPECT_EQ(1, n.nested);

  // The function report adds the function a second time.
  add_function_to_namespace(*f.G().function_list.records()[0], f.G());
  // 5 before the call and 3 more from f, while its single return makes 2.
  EXPECT_EQ(8, n.metrics.loc);
  EXPECT_EQ(2, n.metrics.returns);
  EXPECT_FLOAT_EQ(2.0f, n.function_count);
}

TEST(Namespaces, NestedClassCountsButAddsNoMetrics) {
  ScanFixture f("t.cpp");
  f.G().opt.rpt_classes = 1;
  f.scan("namespace N {\nclass Outer {\nclass Inner {\n};\n};\n}\n");
  for (const auto& r : f.G().class_list.records())
    add_class_to_namespace(*r, f.G());
  MetricRecord& n = *f.G().namespace_list.find("N");
  // For a namespace record this field holds the number of classes, nested ones included.
  EXPECT_EQ(2, n.nested);
  // The lines of Inner already lie within those of Outer. Adding its LOC 2 again would give 6.
  EXPECT_EQ(4, n.metrics.loc);  // Outer, lines 2 to 5
}

TEST(Namespaces, NestedNamespaceIsReportedAndFolded) {
  ScanFixture f("t.cpp");
  f.G().opt.rpt_functions = 1;
  // B closes before A does, so two closing braces follow the function.
  f.scan("namespace A {\nnamespace B {\nint g()\n{\n    return 0;\n}\n}\n}\n");
  EXPECT_TRUE(Contains(f.output(),
                       "\n    NOTICE: Line 2, A nested namespace declaration has been found\n"
                       "            within a host namespace declaration.\n"
                       "            Nested namespace: B\n"
                       "            Host namespace  : A\n"
                       "            KDL is a non-recursive parser/lexical analyzer.\n"
                       "            Nested namespace metrics will be collected for\n"
                       "            the host namespace.\n"))
      << f.output();
  // Only the numbered notices of the function's close are counted.
  int numbered = 0;
  // Adds up the counts of notices 1 to 44. The nested namespace text has no number, and the
  // equality below shows that it is not part of notice_count either.
  for (int n = 1; n <= 44; ++n)
    numbered += f.notices(n);
  EXPECT_EQ(numbered, f.G().file.notice_count);
  EXPECT_EQ("A", Names(f.G().namespace_list));
  // B leaves no trace in the name or in the namespace list; the function belongs to the host A.
  EXPECT_EQ("A::g", Names(f.G().function_list));
  EXPECT_EQ(0, f.G().scan.ns.namespace_flag);
}

TEST(Namespaces, AnonymousNamespaceHasNoRecord) {
  ScanFixture f("t.cpp");
  f.G().opt.rpt_classes = 1;
  f.G().opt.rpt_functions = 1;
  f.scan("namespace {\nint h()\n{\n    return 0;\n}\n}\n");
  EXPECT_TRUE(Contains(f.output(), "  Namespace Begin: Anonymous - File Scope\n\n")) << f.output();
  EXPECT_TRUE(Contains(f.output(), "  Namespace End: Anonymous - File Scope\n\n")) << f.output();
  // The text printed in place of a name is for the report only. Without a record there is no
  // prefix either, so the function is listed as plain h.
  EXPECT_EQ(0, f.G().namespace_list.count());
  EXPECT_EQ(0, f.G().file.namespace_count);
  EXPECT_EQ("h", Names(f.G().function_list));
}

TEST(Namespaces, UsingDirectiveOpensNothing) {
  ScanFixture f("t.cpp");
  f.G().opt.rpt_functions = 1;
  f.G().opt.rpt_notices = 1;
  f.scan("using namespace std;\nint h()\n{\n    return 0;\n}\n");
  EXPECT_EQ(1, f.notices(32));
  EXPECT_TRUE(
      Contains(f.output(), "\n    NOTICE #32: Line 1, The construct 'using namespace' has\n"))
      << f.output();
  EXPECT_EQ(1, f.G().file.using_count);
  // The directive has its own counter. If it were taken as an opening, h would be listed with a
  // prefix.
  EXPECT_EQ(0, f.G().file.namespace_count);
  EXPECT_EQ(0, f.G().namespace_list.count());
  EXPECT_EQ("h", Names(f.G().function_list));
}

TEST(Namespaces, JavaPackagePrefixesClassesAndMethods) {
  ScanFixture f("t.java");
  f.G().opt.rpt_classes = 1;
  f.G().opt.rpt_functions = 1;
  f.scan("package a.b;\npublic class C {\n    void m() {\n    }\n}\ninterface I {\n}\n");
  EXPECT_EQ("a.b", Names(f.G().namespace_list));
  // Packages share the namespace list but have a counter of their own.
  EXPECT_EQ(1, f.G().file.package_count);
  EXPECT_EQ(0, f.G().file.namespace_count);
  EXPECT_EQ("a.b.C", Names(f.G().class_list));
  EXPECT_EQ("Interface-a.b.I", Names(f.G().interface_list));
  EXPECT_EQ("a.b.C.m", Names(f.G().function_list));
  const MetricRecord& c = *f.G().class_list.records()[0];
  // The `public` before the class applies to the class only; m has no visibility word and counts
  // as private.
  EXPECT_EQ(1, c.methods_private);
  EXPECT_EQ(4, c.metrics.loc);
  EXPECT_EQ(2, c.metrics.eloc);  // lines 4 and 5 hold only a brace
  EXPECT_EQ(1, c.metrics.cyclo);
  EXPECT_FLOAT_EQ(1.0f, c.function_count);
  EXPECT_TRUE(Contains(f.output(), "  Package Begin: a.b\n\n")) << f.output();
  EXPECT_TRUE(Contains(f.output(), "  Class: a.b.C\n")) << f.output();
  EXPECT_TRUE(Contains(f.output(), "  Interface: a.b.I\n")) << f.output();
  // The package stays open to the end of the file.
  EXPECT_EQ(1, f.G().scan.ns.namespace_flag);
  EXPECT_FALSE(Contains(f.output(), "Package End"));
  // A package has no closing brace, so no line of the scan can end it. The call writes the end
  // line and clears the flag.
  close_package(f.G());
  EXPECT_EQ(0, f.G().scan.ns.namespace_flag);
  EXPECT_TRUE(Contains(f.output(), "  Package End: a.b\n\n")) << f.output();
}

// ---------------------------------------------------------------------------
// Macro definitions.

const char kMacroBeginMarker[] =
    "\n  --------------------------"  // 26 hyphens
    " Macro Begin Line: 1 "
    "-------------------------\n";  // 25 hyphens
const char kMacroEndMarker[] =
    "  ---------------------------"  // 27 hyphens
    " Macro End Line: 1 "
    "--------------------------\n";  // 26 hyphens

struct MacroCase {
  const char* name;
  const char* source;
  int macros_on, notices_on;
  // The complete expected output, so "" means that nothing at all may be printed.
  const char* output;
  // Counts function-like macros only: the object-like row expects 0 here although its name is
  // listed and its #define is counted.
  int macro_count;
  const char* macro_name;
};

// Must stay above the table and must not become a temporary: a row keeps the pointer from c_str(),
// and objects within one source file are initialised in the order of their definitions.
const std::string kFunctionLikeWithNotices =
    std::string(kMacroBeginMarker) + "  Macro: SQR\n\n" + std::string(25, ' ') +
    "~~ Macro Quality Notices ~~\n" + "\n  Macro: SQR\n" + kMacroEndMarker;

// Printing and counting are separate. With macro reports off, SQR is still counted and listed but
// nothing is written, even with notices on.
const MacroCase kMacroCases[] = {
    {"object-like", "#define MAX 10\n", 1, 1, "", 0, "MAX"},
    {"function-like without notices", "#define SQR(x) ((x)*(x))\n", 1, 0, "  Macro: SQR\n\n", 1,
     "SQR"},
    {"function-like with notices", "#define SQR(x) ((x)*(x))\n", 1, 1,
     kFunctionLikeWithNotices.c_str(), 1, "SQR"},
    {"function-like not requested", "#define SQR(x) ((x)*(x))\n", 0, 1, "", 1, "SQR"},
};

class Macros : public ::testing::TestWithParam<MacroCase> {};

TEST_P(Macros, CountedListedAndPrinted) {
  const MacroCase& c = GetParam();
  ScanFixture f("t.c");
  f.G().opt.rpt_macros = c.macros_on;
  f.G().opt.rpt_notices = c.notices_on;
  // On purpose: "SQR(x)" looks like a function header, and the check for an empty function list
  // means something only while functions are being recorded.
  f.G().opt.rpt_functions = 1;
  f.scan(c.source);
  EXPECT_EQ(c.output, f.output());
  EXPECT_EQ(c.macro_count, f.G().file.macro_count);
  EXPECT_EQ(1, f.G().file.define_count);
  EXPECT_TRUE(f.G().macro_list.contains(c.macro_name));
  EXPECT_EQ(0, f.G().function_list.count());
  // The flag must be down once the #define line is over, or the code after it would be read as
  // part of the macro.
  EXPECT_EQ(0, f.G().scan.lex.macro_flag);
}

INSTANTIATE_TEST_SUITE_P(Macros, Macros, ::testing::ValuesIn(kMacroCases), CaseName<MacroCase>);

// A #define on a continuation line of a function-like macro renames the
// macro whose end is printed.
TEST(Macros, ADefineContinuingAFunctionLikeMacroNamesItsEnd) {
  ScanFixture f("t.c");
  f.G().opt.rpt_macros = 1;
  f.G().opt.rpt_notices = 1;
  f.scan("#define SQR(x) \\\n#define MAX 10\n");
  std::string end_marker = kMacroEndMarker;
  // The replacement has the same length as the original, 7 characters, so the hyphens around it
  // stay right.
  end_marker.replace(end_marker.find("Line: 1"), 7, "Line: 2");
  EXPECT_EQ(std::string(kMacroBeginMarker) + "  Macro: SQR\n\n" + std::string(25, ' ') +
                "~~ Macro Quality Notices ~~\n" + "\n  Macro: MAX\n" + end_marker,
            f.output());
  EXPECT_EQ(2, f.G().file.define_count);
}

// A call in front of a real function header, both with parentheses. Which of the two words becomes
// the function name depends on whether api is a known macro.
const char kMacroCallThenFunction[] = "api(1) int f(int a)\n{\n    return a;\n}\n";

TEST(Macros, LowerCaseCallIsTakenAsTheNameWhenUnknown) {
  ScanFixture f("t.cpp");
  f.G().opt.rpt_functions = 1;
  f.scan(kMacroCallThenFunction);
  EXPECT_EQ("api", Names(f.G().function_list));
}

TEST(Macros, DefinedInAnEarlierFileRejectsTheNameInALaterOne) {
  ScanFixture f("t.cpp");
  f.G().opt.rpt_functions = 1;
  f.scan("#define api(x) x\n");
  // Starts the next file within the same run. The macro list must outlive this call, since the
  // second scan relies on api being in it.
  reset_file_state(f.G());
  f.scan(kMacroCallThenFunction);
  EXPECT_EQ("f", Names(f.G().function_list));
  ASSERT_EQ(1u, f.G().function_list.records().size());
  // The one parameter is `int a`; the argument in api(1) must not be added.
  EXPECT_EQ(1, f.G().function_list.records()[0]->metrics.params);
}

TEST(Macros, DefinedInAnEarlierFileIsNoClassName) {
  ScanFixture f("t.cpp");
  // A macro without parentheses or value is enough: its name alone has to be known when the class
  // header is read in the next file.
  f.scan("#define EXPORT\n");
  reset_file_state(f.G());
  f.scan("class EXPORT Widget {\n};\n");
  EXPECT_EQ("Widget", Names(f.G().class_list));
}

// ---------------------------------------------------------------------------
// The macro file.

std::string TempDir() {
  // A writable array and not a pointer to a literal, because mkdtemp replaces the X characters in
  // place.
  char pattern[] = "/tmp/kdl-macro-XXXXXX";
  const char* dir = mkdtemp(pattern);
  // The result is copied into a string before the local array goes away. If no directory could be
  // made, /tmp itself is returned.
  return dir == nullptr ? std::string("/tmp") : std::string(dir);
}

TEST(MacroFile, NamesOneALineSkippingIndentedLines) {
  std::string dir = TempDir();
  std::string path = dir + "/kdl_macro.cfg";
  // The stream is a temporary and is closed at the end of this statement, so the text is in the
  // file before it is loaded. The last line has no line break, to check that it is still read.
  std::ofstream(path) << "__declspec\n  indented\nEXPORT \t\r\n\nLAST";
  ScanFixture f("t.c");
  f.G().macro_path = path;
  load_macro_file(f.G());
  EXPECT_TRUE(f.G().macro_list.contains("__declspec"));
  // The blank, tab and carriage return after the name are cut off. A leading blank, in contrast,
  // rejects the whole line.
  EXPECT_TRUE(f.G().macro_list.contains("EXPORT"));
  EXPECT_TRUE(f.G().macro_list.contains("LAST"));
  EXPECT_TRUE(f.G().macro_list.contains(""));  // the empty line
  EXPECT_FALSE(f.G().macro_list.contains("indented"));
  EXPECT_FALSE(f.G().macro_list.contains("  indented"));
  // Five lines less the indented one.
  EXPECT_EQ(4, f.G().macro_list.count());
  // The file has to go first, as rmdir removes only an empty directory.
  unlink(path.c_str());
  rmdir(dir.c_str());
}

TEST(MacroFile, MissingFileIsCreatedAndLeavesTheListEmpty) {
  std::string dir = TempDir();
  std::string path = dir + "/kdl_macro.cfg";
  ScanFixture f("t.c");
  f.G().macro_path = path;
  load_macro_file(f.G());
  // The default name is written to the new file but does not enter the list in this call.
  EXPECT_EQ(0, f.G().macro_list.count());
  std::ifstream in(path);
  std::stringstream content;
  content << in.rdbuf();
  EXPECT_EQ("__declspec\n", content.str());
  unlink(path.c_str());
  rmdir(dir.c_str());
}

// A template template parameter keeps the header open to its own closing
// '>': the parameters named by "class" are no classes.
TEST(Classes, TemplateTemplateParametersAreNoClasses) {
  ScanFixture f("t.hpp");
  f.G().opt.rpt_classes = 1;
  std::string text;
  // 40 headers are more than the 32 outer classes that can be saved. If each left a class open,
  // the scan would end the process and not merely give a wrong count.
  for (int n = 0; n < 40; ++n) {
    text += "template <template <class> class C, class U>\nstruct rebind" + std::to_string(n) +
            " { };\n";
  }
  text += "template <class T> class Box {\n  T value;\n};\n";
  f.scan(text);
  // -1 means that no outer class is saved, so nothing is left open by the headers.
  EXPECT_EQ(-1, f.G().scan.cls.nindex);
  // Only Box counts; the 40 structs do not enter class_count.
  EXPECT_EQ(1, f.G().file.class_count);
  EXPECT_NE(nullptr, f.G().class_list.find("Box"));
}

// "class" in a macro body opens no class.
TEST(Classes, ClassKeywordInAMacroBodyOpensNothing) {
  ScanFixture f("t.hpp");
  f.G().opt.rpt_classes = 1;
  std::string text;
  for (int n = 0; n < 40; ++n) {
    // Each body ends in a class name without brace or semicolon, so a class opened here would have
    // nothing to close it. Again 40 of them, more than can be saved.
    text += "#define CLASS_Q" + std::to_string(n) + " class Q" + std::to_string(n) + "\n";
  }
  f.scan(text + "class Real {\n  int x;\n};\n");
  EXPECT_EQ(-1, f.G().scan.cls.nindex);
  // Real alone is counted, which also shows that the scanner is back to normal code after the last
  // #define.
  EXPECT_EQ(1, f.G().file.class_count);
}

}  // namespace
}  // namespace kdl
