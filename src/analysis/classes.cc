/*
 * Follows class and interface declarations through a line-by-line scan and turns them into member
 * counts, line metrics, notices and report lines. The keyword opens a header and takes a snapshot
 * of the file's running totals; the body brace ends the header; punctuation then sorts statements
 * into methods and data; the closing brace subtracts the snapshot from the totals. Between calls
 * the state lives in G.scan.cls: `current` is the innermost open class, and the classes around it
 * wait in outer_classes up to index nindex, which is negative when nothing is nested. The entry
 * points depend on being called in text order.
 */
#include "analysis/classes.h"

#include <cstring>

#include "analysis/functions.h"
#include "analysis/handlers.h"
#include "analysis/macro_file.h"
#include "analysis/text_tests.h"
#include "driver/global_data.h"
#include "driver/options.h"
#include "model/file_updates.h"
#include "notices/emission.h"
#include "report/class_report.h"
#include "report/file_report.h"
#include "report/output.h"

namespace kdl {

namespace {

constexpr int kMaxOuterClasses = 32;
constexpr const char* kInterfacePrefix = "Interface-";

const char* separator(const ScanState& s) {
  return s.lex.lang_java ? "." : "::";
}

// The text after the last ':', or after the last '.' when there is no ':'.
std::string last_component(const std::string& name) {
  // `kdl::Outer` gives `Outer` and `a.b.C` gives `C`. A name with neither separator comes back
  // whole.
  size_t cut = name.rfind(':');
  if (cut == std::string::npos) cut = name.rfind('.');
  return cut == std::string::npos ? name : name.substr(cut + 1);
}

// Comments, line ends, braces and semicolons removed, single blanks between
// words, no blanks at either end.
std::string clean_words(const std::string& text) {
  std::string plain;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text.compare(i, 2, "/*") == 0) {
      size_t close = text.find("*/", i + 2);
      if (close == std::string::npos) break;
      // Stops on the comment's final '/', which the loop's own step then passes.
      i = close + 1;
      plain += ' ';
      continue;
    }
    if (text.compare(i, 2, "//") == 0) break;
    char c = text[i];
    plain += (c == '\n' || c == '\r' || c == '\t' || c == '{' || c == '}' || c == ';') ? ' ' : c;
  }
  std::string out;
  for (size_t i = 0; i < plain.size(); ++i) {
    if (plain[i] == ' ') {
      // A blank is added only after a non-blank, so leading blanks never get in and runs shrink to
      // one.
      if (!out.empty() && out.back() != ' ') out += ' ';
    } else {
      out += plain[i];
    }
  }
  while (!out.empty() && out.back() == ' ')
    out.pop_back();
  return out;
}

// A class name within an open namespace or package: the namespace, each
// outer class's last name component, then the name.
std::string qualify_class_name(const ScanState& s, const std::string& name) {
  // Without a usable namespace name the class keeps its bare name, even when it is nested.
  if (!s.ns.namespace_flag || s.ns.namespace_name.empty() ||
      !is_ident_start(s.ns.namespace_name[0])) {
    return name;
  }
  if (name.find("::") != std::string::npos || name.find('.') != std::string::npos) return name;
  std::string sep = separator(s);
  std::string qualified = s.ns.namespace_name + sep;
  // Outer names are stored already qualified, so only their last component is added; otherwise the
  // namespace would repeat. In C++, `B` inside `kdl::A` in namespace `kdl` becomes `kdl::A::B`.
  // With nindex negative the loop adds nothing.
  for (int n = 0; n <= s.cls.nindex && n < static_cast<int>(s.cls.outer_classes.size()); ++n) {
    qualified += last_component(s.cls.outer_classes[n].name) + sep;
  }
  return clean_words(qualified + name);
}

// Reads the class name from position `p`; empty when it is not on this line.
std::string read_class_name(GlobalData& G, const char* text, int p) {
  while (is_blank_or_tab(text[p]))
    ++p;
  if (text[p] == '/' && text[p + 1] == '*') {
    const char* close = strstr(text + p + 2, "*/");
    if (close == nullptr) return std::string();
    p = static_cast<int>(close - text) + 2;
    while (is_blank_or_tab(text[p]))
      ++p;
  }
  if (is_line_end(text[p]) || !is_ident_start(text[p])) return std::string();
  int end = p;
  // The name runs to a blank, '{', ':' or the line end, so `Foo<int>{` gives `Foo<int>` and
  // `Foo:public` gives `Foo`.
  while (!is_line_end(text[end]) && !is_blank_or_tab(text[end]) && text[end] != '{' &&
         text[end] != ':') {
    ++end;
  }
  std::string word(text + p, end - p);
  if (!is_macro_name(G, word)) return word;
  // A macro stands before the name: pass over it and its argument.
  int next = end;
  while (is_blank_or_tab(text[next]))
    ++next;
  // With no argument the word after the macro is tried the same way, so several macros in a row
  // are passed one by one.
  if (text[next] != '(') return read_class_name(G, text, next);
  int depth = 0;
  // Depth counting finds the ')' that matches the first '(', so in `ALIGN((8)) Foo` reading
  // resumes at `Foo`. If the argument does not close on this line the result is empty, and the
  // name stays pending.
  for (int q = next; !is_line_end(text[q]); ++q) {
    if (text[q] == '(') ++depth;
    if (text[q] == ')' && --depth == 0) {
      G.scan.cls.paren_skip_flag = 1;
      return read_class_name(G, text, q + 1);
    }
  }
  return std::string();
}

// Public is tested first, then private; whatever is neither goes to protected, so vis_protected is
// not consulted.
void count_by_visibility(const ClassContext& c, int32_t& pub, int32_t& prot, int32_t& priv,
                         int amount) {
  if (c.vis_public) {
    pub += amount;
  } else if (c.vis_private) {
    priv += amount;
  } else {
    prot += amount;
  }
}

// KDLCLASSMF traces each counted member with its line.
void trace_member(GlobalData& G, const ScanLine& L, bool method) {
  if (!G.show_class_methods) return;
  const ClassContext& c = G.scan.cls.current;
  const char* format;
  if (c.vis_public) {
    format = method ? "  Class Method Public   : %-3d | %s" : "  Class Data Public     : %-3d | %s";
  } else if (c.vis_private) {
    format = method ? "  Class Method Private  : %-3d | %s" : "  Class Data Private    : %-3d | %s";
  } else {
    format = method ? "  Class Method Protected: %-3d | %s" : "  Class Data Protected  : %-3d | %s";
  }
  print(G, format, L.number, L.text);
}

void count_method(GlobalData& G, const ScanLine& L) {
  ClassContext& c = G.scan.cls.current;
  count_by_visibility(c, c.methods_public, c.methods_protected, c.methods_private, 1);
  // Marks the member as counted. A method is met both at its body brace and at semicolons, and
  // this flag keeps it from being counted twice.
  G.scan.cls.member.class_method_done = 1;
  trace_member(G, L, true);
}

void count_data(GlobalData& G, const ScanLine& L) {
  ScanState& s = G.scan;
  ClassContext& c = s.cls.current;
  // Commas separate names, so a statement with two recorded commas, such as `int a, b, c;`, adds
  // three.
  count_by_visibility(c, c.data_public, c.data_protected, c.data_private,
                      1 + s.fn.stmt_comma_count);
  trace_member(G, L, false);
  // One notice per statement, however many names it declares; private data raises neither of these
  // two.
  if (c.vis_public) {
    raise_notice(G, NoticeId::k35, L.number, L.number);
  } else if (!c.vis_private) {
    raise_notice(G, NoticeId::k36, L.number, L.number);
  }
  if (s.cls.star_flag) raise_notice(G, NoticeId::k34, L.number, L.number);
}

// Keeps the running totals as they stand at the keyword, for measure_class to subtract at the
// closing brace. The character and white space totals are taken later, in complete_class_name.
void take_class_snapshot(GlobalData& G, int line) {
  ScanState& s = G.scan;
  const FileMetrics& f = G.file;
  ClassSnapshot& snap = s.cls.current.snap;
  snap.begin_line = line;
  snap.loc = f.file_loc;
  snap.lloc = f.lloc();
  // Pending comment lines are credited to the class: with 40 comment lines so far and 3 pending,
  // the snapshot holds 37, so the difference at the close includes those 3. Zeroing the count
  // below keeps a later class from claiming them again.
  snap.comments = f.file_comment_lines - s.lex.pending_comment_lines;
  snap.blanks = f.file_blank_lines;
  snap.non_effective = f.file_brace_only_lines + f.file_paren_only_lines;
  s.lex.pending_comment_lines = 0;
}

// Steps once the name is known: the record, the counts and the begin block.
void complete_class_name(GlobalData& G, const std::string& read_name) {
  ScanState& s = G.scan;
  const FileMetrics& f = G.file;
  // Taken once the name is known, which may be lines after the keyword, so the white space share
  // is measured from that point.
  s.cls.current.snap.whitespace = f.file_whitespace_chars;
  s.cls.current.snap.chars = f.file_char_count;
  std::string name = qualify_class_name(s, read_name);
  // Added after qualification, so the prefix stands before the namespace and not between it and
  // the name.
  if (s.cls.interface_flag) name = kInterfacePrefix + name;
  s.cls.current.name = name;
  ClassUpdate u;
  u.kind = ClassUpdate::Kind::kClass;
  u.name = name;
  u.flag = s.cls.interface_flag;
  u.line = s.cls.current.snap.begin_line;
  u.nested = s.cls.nindex >= 0 ? 1 : 0;
  update_classes(G, std::move(u));
  // Printed at the start only when both options are on; otherwise close_class prints the header at
  // the end.
  if (G.opt.rpt_notices && G.opt.rpt_classes) print_class_begin(G, s.cls.current.snap.begin_line);
}

void push_outer_class(GlobalData& G) {
  ScanState& s = G.scan;
  // Indexes 0 to 31 are allowed, so 32 classes can wait around the current one. One more ends the
  // program, or, in a deferred run, sets rerun and carries on, which works because the vector
  // below grows as needed.
  if (++s.cls.nindex >= kMaxOuterClasses && G.parallel.deferred != nullptr) {
    // Only the run itself may end: the merger analyses this file again.
    G.parallel.rerun = 1;
  } else if (s.cls.nindex >= kMaxOuterClasses) {
    print(G, "\n  Error: Max Nested Classes Reached\n  Aborting process...\n\n");
    end_program(G, -1);
  }
  ClassContext outer = s.cls.current;
  // The template text lives outside `current`, so it travels in the saved copy until
  // pop_outer_class puts it back.
  outer.template_text = s.cls.tmpl.template_text;
  outer.local_brace = s.lex.local_brace;
  // The vector grows but is not shrunk on a pop, so a slot may hold an earlier class until the
  // next line overwrites it.
  if (static_cast<int>(s.cls.outer_classes.size()) <= s.cls.nindex)
    s.cls.outer_classes.resize(s.cls.nindex + 1);
  s.cls.outer_classes[s.cls.nindex] = std::move(outer);
  // A fresh context starts the nested class at zero members and zero class_scope, so its own
  // closing brace is the one that ends it.
  s.cls.current = ClassContext{};
  s.cls.member = {};
  s.cls.interface_flag = 0;
  s.cls.tmpl.template_flag = 0;
  G.nested_classes_seen = 1;
}

void pop_outer_class(ScanState& s) {
  ClassContext& outer = s.cls.outer_classes[s.cls.nindex];
  // Read before the move below, which leaves the saved context without dependable contents.
  s.cls.tmpl.template_text = outer.template_text;
  s.cls.current = std::move(outer);
  // The outer class resumes at member level, so what follows the nested class is read as a new
  // member and inherits no flags from inside it.
  s.cls.member = {};
  s.lex.local_brace = 0;
  s.lex.local_paren = 0;
  s.cls.virtual_stmt_flag = 0;
  s.cls.nindex--;
}

void clear_class_state(ScanState& s) {
  s.cls.current = ClassContext{};
  s.cls.class_flag = 0;
  s.cls.class_header_flag = 0;
  s.cls.interface_flag = 0;
  s.cls.class_name_pending = 0;
  s.cls.member = {};
  s.lex.local_brace = 0;
}

// Appends a continuation line of the base list, up to and including its first '{'.
void append_base_list_line(ScanState& s, const char* text) {
  const char* brace = strchr(text, '{');
  // The '{' kept here becomes a blank in clean_words, so it never reaches the stored list.
  s.cls.current.base_list_text += brace != nullptr ? std::string(text, brace - text + 1) : text;
}

// Appends a continuation line of a template header.
void append_template_line(ScanState& s, const char* text) {
  std::string line = clean_words(std::string(text));
  size_t close = line.find('>');
  if (close != std::string::npos) line.erase(close + 1);
  s.cls.tmpl.template_text += line;
}

// The base list as stored and printed: comments and (in Java) the
// implements list dropped, visibility words dropped, single blanks, a blank
// after every comma.
std::string clean_base_list(const ScanState& s, const std::string& raw) {
  std::string text = raw;
  if (s.lex.lang_java) {
    size_t extends = text.find("extends");
    size_t implements = text.find("implements");
    if (implements != std::string::npos) {
      if (extends == std::string::npos || extends < implements) {
        text.erase(implements);
      } else {
        text.erase(0, extends);
      }
    }
  }
  std::string words = clean_words(text);
  static const char* const kDropped = "public private protected extends";
  std::string kept;
  size_t start = 0;
  // clean_words left single blanks and none at the ends, so each stretch up to the next blank is
  // one word. `public A, private B` leaves `A, B` in kept.
  while (start < words.size()) {
    size_t end = words.find(' ', start);
    if (end == std::string::npos) end = words.size();
    std::string word = words.substr(start, end - start);
    if (strstr(kDropped, word.c_str()) == nullptr) {
      if (!kept.empty()) kept += ' ';
      kept += word;
    }
    start = end + 1;
  }
  std::string out;
  for (char c : kept) {
    out += c;
    if (c == ',') out += ' ';
  }
  return out;
}

void finish_base_list(GlobalData& G) {
  ScanState& s = G.scan;
  std::string text = clean_base_list(s, s.cls.current.base_list_text);
  if (!G.opt.totals_only) print_inheritance_line(G, text);
  size_t comma = text.find(',');
  size_t angle = text.find('<');
  // A comma ahead of any '<' separates two bases, so `A, B<int>` raises the notice. In `Map<K, V>`
  // the comma comes after the '<' and raises none.
  if (comma != std::string::npos && (angle == std::string::npos || angle < comma)) {
    raise_notice(G, NoticeId::k42, G.file.line_number, G.file.line_number,
                 s.cls.current.name.c_str());
  }
  ClassUpdate u;
  u.kind = ClassUpdate::Kind::kBaseList;
  u.name = s.cls.current.name;
  u.text = text;
  update_classes(G, std::move(u));
  // Marks the list as done. class_open_brace runs for later braces in the class too, and
  // close_class tests the flag again; without this the list would be printed and recorded more
  // than once.
  s.cls.current.base_list_flag = 0;
}

// The class being closed: its line counts from its snapshot and the white
// space share of its body.
struct ClosedClass {
  Metrics metrics;
  float whitespace_percent;
};

ClosedClass measure_class(const GlobalData& G, int line) {
  const FileMetrics& f = G.file;
  const ClassSnapshot& snap = G.scan.cls.current.snap;
  ClosedClass closed{};
  Metrics& m = closed.metrics;
  m.loc = f.file_loc - snap.loc + 1;
  // Takes off the brace-only and paren-only lines met since the snapshot: 31 code lines with 6 of
  // those give 25.
  m.eloc = m.loc - (f.file_brace_only_lines + f.file_paren_only_lines - snap.non_effective);
  m.lloc = f.lloc() - snap.lloc;
  m.comments = f.file_comment_lines - snap.comments;
  m.blanks = f.file_blank_lines - snap.blanks;
  m.lines = line - snap.begin_line + 1;
  int chars = f.file_char_count - snap.chars;
  // 30 white space characters out of 120 give 25.0. When no characters were added since the name,
  // the share is 0 and the division is skipped.
  closed.whitespace_percent =
      chars != 0 ? static_cast<float>(f.file_whitespace_chars - snap.whitespace) / chars * 100.0f
                 : 0.0f;
  return closed;
}

void raise_class_notices(GlobalData& G, const ClosedClass& closed, int line) {
  const Metrics& m = closed.metrics;
  const ClassContext& c = G.scan.cls.current;
  const Settings& cfg = G.cfg;
  // The share is of code plus comment lines, with blanks left out: 5 comment lines beside 45 code
  // lines make 10 percent. When both are zero there is no share to judge, so no notice.
  int commented = m.loc + m.comments;
  if (commented > 0) {
    float percent = static_cast<float>(m.comments) / commented * 100.0f;
    if (percent < cfg.min_comment_percent) {
      raise_notice(G, NoticeId::k31, line, static_cast<double>(percent),
                   static_cast<int>(cfg.min_comment_percent));
    }
  }
  if (closed.whitespace_percent < cfg.min_whitespace_percent) {
    raise_notice(G, NoticeId::k16Class, line, static_cast<double>(closed.whitespace_percent),
                 static_cast<int>(cfg.min_whitespace_percent));
  }
  // Needs a `virtual` somewhere in the class and no '~' seen in a virtual statement; class_virtual
  // and class_tilde set these flags.
  if (c.class_virtual_flag && !c.virtual_dtor_flag) raise_notice(G, NoticeId::k37, line, line);
  // The limit covers the three visibilities together, and a class exactly at it passes.
  if (c.methods_public + c.methods_protected + c.methods_private > cfg.max_class_methods) {
    raise_notice(G, NoticeId::k39, line, cfg.max_class_methods);
  }
}

// Completes the record that complete_class_name opened under the same name. It reads `current` and
// nindex, so it must run before the outer class is popped.
void update_class_record(GlobalData& G, const Metrics& m) {
  const ScanState& s = G.scan;
  const ClassContext& c = s.cls.current;
  ClassUpdate u;
  u.kind = ClassUpdate::Kind::kMembers;
  u.name = c.name;
  u.metrics = m;
  u.methods = {c.methods_public, c.methods_protected, c.methods_private};
  u.attributes = {c.data_public, c.data_protected, c.data_private};
  u.nested = s.cls.nindex >= 0 ? 1 : 0;
  update_classes(G, std::move(u));
}

void print_class_counts(GlobalData& G, const Metrics& m) {
  const ClassContext& c = G.scan.cls.current;
  print_attributes_line(G, c.data_public, c.data_protected, c.data_private);
  print_methods_line(G, c.methods_public, c.methods_protected, c.methods_private);
  print_loc_line(G, m);
}

void close_class(GlobalData& G, int line) {
  ScanState& s = G.scan;
  ClosedClass closed = measure_class(G, line);
  const Metrics& m = closed.metrics;
  const Options& o = G.opt;
  // Without class reporting nothing is printed or recorded here; the caller still resets the class
  // state.
  if (!o.rpt_classes) return;
  bool printing = !o.totals_only;
  // With notices on, the begin block and base list went out earlier, so the class is named again
  // ahead of its counts. Otherwise its whole block is printed here in one piece.
  if (o.rpt_notices) {
    raise_class_notices(G, closed, line);
    if (printing) {
      print_class_repeat(G);
      print_class_counts(G, m);
    }
    update_class_record(G, m);
    if (printing)
      print_section_marker(G, line, s.cls.nindex >= 0 ? "Nested Class End" : "Class End");
  } else {
    if (printing) print_class_header(G);
    // class_open_brace finishes the list only when notices and class reporting are both on, so in
    // this mode it is still waiting.
    if (s.cls.current.base_list_flag) finish_base_list(G);
    if (printing) {
      print_class_counts(G, m);
      print(G, "\n");
    }
    update_class_record(G, m);
  }
}

}  // namespace

void class_keyword(GlobalData& G, const ScanLine& L, int end, bool is_interface) {
  ScanState& s = G.scan;
  // A class keyword in a macro body declares nothing here; a header opened
  // there would never get its body and would nest every later class.
  if (s.lex.define_flag) return;
  if (!is_interface) {
    if (s.fn.funcname_flag) raise_notice(G, NoticeId::k33, L.number, L.number);
    // In `template <class T>` the keyword names a type parameter, so it opens no class while the
    // template header is being read. After a function name it opens none either, beyond the notice
    // above.
    if (s.cls.tmpl.template_beg_flag || s.fn.funcname_flag) return;
  }
  // Looks for a ';' before any '{' on the line: `class A;` stops here, while `class A { int x; };`
  // goes on because the '{' ends the search.
  for (int q = end; L.text[q] != '\n' && L.text[q] != '\r' && L.text[q] != '{'; ++q) {
    if (L.text[q] == '\0') break;
    if (L.text[q] == ';') return;  // a declaration
  }
  // Must come before any write to `current`, or the nested class would overwrite the one around
  // it.
  if (s.cls.class_flag) push_outer_class(G);
  s.cls.class_header_flag = 1;
  s.cls.class_flag = 1;
  // The C++ default; class_visibility changes it at the first visibility word in the body.
  s.cls.current.vis_private = 1;
  s.cls.current.vis_public = 0;
  s.cls.current.vis_protected = 0;
  if (is_interface) {
    s.cls.interface_flag = 1;
    s.cls.current.vis_protected = 1;
  }
  std::string name = read_class_name(G, L.text, end);
  // Comes before complete_class_name, which reports the begin_line set here. A name found on a
  // later line therefore still reports the keyword's line.
  take_class_snapshot(G, L.number);
  if (name.empty()) {
    s.cls.class_name_pending = 1;
  } else {
    complete_class_name(G, name);
  }
}

void class_name_entry(GlobalData& G, const ScanLine& L) {
  ScanState& s = G.scan;
  if (!s.cls.class_name_pending) return;
  // A line that yields no name, such as a blank one, leaves the name pending for the next.
  std::string name = read_class_name(G, L.text, 0);
  if (!name.empty()) {
    s.cls.class_name_pending = 0;
    complete_class_name(G, name);
  }
}

void class_line_entry(GlobalData& G, const ScanLine& L) {
  ScanState& s = G.scan;
  if (s.cls.tmpl.template_beg_flag) append_template_line(s, L.text);
  // base_list_flag says a list is waiting to be finished, base_list_open that lines may still be
  // added. The body brace clears the second, so body lines stay out of the list.
  if (s.cls.current.base_list_flag && s.cls.current.base_list_open)
    append_base_list_line(s, L.text);
}

void class_visibility(GlobalData& G, Visibility visibility) {
  ScanState& s = G.scan;
  // In `class A : public B` the word belongs to the header, and with local_brace above zero it is
  // inside a member's body; neither changes the visibility of members.
  if (!s.cls.class_flag || s.cls.class_header_flag || s.lex.local_brace > 0) return;
  ClassContext& c = s.cls.current;
  c.vis_public = visibility == Visibility::kPublic;
  c.vis_protected = visibility == Visibility::kProtected;
  c.vis_private = visibility == Visibility::kPrivate;
  s.fn.funcname_flag = 0;
  s.fn.func_name.clear();
}

void class_virtual(GlobalData& G) {
  ScanState& s = G.scan;
  if (!s.cls.class_flag) return;
  G.file.virtual_count++;
  s.cls.current.class_virtual_flag = 1;
  s.cls.virtual_stmt_flag = 1;
}

// Depends on text order: in `virtual ~A()` the keyword sets the statement flag before the '~' is
// reached.
void class_tilde(GlobalData& G) {
  if (G.scan.cls.virtual_stmt_flag) G.scan.cls.current.virtual_dtor_flag = 1;
}

void class_extends(GlobalData& G, const ScanLine& L, int start) {
  ScanState& s = G.scan;
  if (!s.cls.class_header_flag || s.cls.current.base_list_flag) return;
  s.cls.current.base_list_flag = 1;
  s.cls.current.base_list_open = 1;
  // Kept raw to the end of the line. class_line_entry adds further lines while the header is open,
  // and clean_base_list tidies the whole.
  s.cls.current.base_list_text = L.text + start;
}

void class_colon(GlobalData& G, const ScanLine& L, int i) {
  ScanState& s = G.scan;
  if (s.lex.lang_java || !s.cls.class_header_flag || s.cls.current.base_list_flag) return;
  // Either half of a `::` is passed over, so in `class A : ns::B` the lone colon starts the list.
  // The test on i avoids reading before the line's start.
  if (L.text[i + 1] == ':' || (i > 0 && L.text[i - 1] == ':')) return;
  s.cls.current.base_list_flag = 1;
  s.cls.current.base_list_open = 1;
  s.cls.current.base_list_text = L.text + i + 1;
}

void template_keyword(GlobalData& G, const ScanLine& L, int start) {
  ScanState& s = G.scan;
  std::string text = clean_words(std::string(L.text + start));
  size_t close = text.find('>');
  if (close != std::string::npos) text.erase(close + 1);
  s.cls.tmpl.template_text = text;
  s.cls.tmpl.template_flag = 1;
  // While this is set, class_keyword ignores `class` and class_line_entry gathers further lines of
  // the header.
  s.cls.tmpl.template_beg_flag = 1;
  s.cls.tmpl.template_angle_depth = 0;
}

void class_open_brace(GlobalData& G) {
  ScanState& s = G.scan;
  if (!s.cls.class_flag) return;
  if (s.cls.current.base_list_flag && G.opt.rpt_notices && G.opt.rpt_classes) finish_base_list(G);
  // Counts open braces, the body's own included. For `class A { void f() { } };` the depth goes 1,
  // 2, 1, 0, and class_close_brace acts at 0.
  s.cls.current.class_scope++;
}

bool class_body_brace(GlobalData& G) {
  ScanState& s = G.scan;
  // The first '{' while a header is open is the body's, unless an assignment is in progress. Later
  // braces find the header flag clear and get false.
  if (!s.cls.class_flag || !s.cls.class_header_flag || s.fn.assignment_flag) return false;
  s.cls.class_header_flag = 0;
  s.cls.current.base_list_open = 0;
  // Member level is local_brace 0; the tests for methods, data and visibility words rely on it.
  s.lex.local_brace = 0;
  if (G.debug_trace && s.cls.nindex < 0) {
    print(G, "\n  Opening Class %s at } - Line %d\n", s.cls.current.name.c_str(),
          G.file.line_number);
    print(G, "  Class Scope = %d\n", s.cls.current.class_scope);
    print(G, "  G->nindex = %d\n\n", s.cls.nindex);
  }
  return true;
}

void class_open_paren(GlobalData& G) {
  ScanState& s = G.scan;
  if (!s.cls.class_flag || s.fn.assignment_flag) return;
  // A '(' before the body brace ends the header and is not taken as the start of a method.
  if (s.cls.class_header_flag) {
    s.cls.class_header_flag = 0;
    s.cls.current.base_list_open = 0;
    s.lex.local_brace = 0;
    return;
  }
  // Whichever of '(' and '=' comes first decides the kind. `int x = g(2);` is already data when
  // its '(' arrives, so it does not become a method.
  if (s.lex.local_brace <= 0 && !s.cls.member.class_data_flag) s.cls.member.class_method_flag = 1;
}

void class_equals(GlobalData& G, const ScanLine& L, int i) {
  ScanState& s = G.scan;
  // In `int f(int a = 1);` the '(' has already made the member a method, so the default argument
  // does not turn it into data.
  if (!s.cls.class_flag || s.lex.local_brace > 0 || s.cls.member.class_method_flag) return;
  int op = operator_position(G, L);
  // An '=' after the operator position is part of the operator's name, as in `bool
  // operator==(...)`, and assigns nothing.
  if (op >= 0 && op < i) return;
  s.cls.member.class_data_flag = 1;
}

void class_semicolon(GlobalData& G, const ScanLine& L, int i) {
  ScanState& s = G.scan;
  if (!s.cls.class_flag || s.cls.class_header_flag) return;
  int q = i - 1;
  while (q >= 0 && is_blank_or_tab(L.text[q]))
    --q;
  // A ';' right after '}', as in `};`, ends a body and declares no member of its own.
  bool after_brace = q >= 0 && L.text[q] == '}';
  if (!after_brace) {
    if (s.cls.member.class_method_flag && !s.cls.member.class_method_done) count_method(G, L);
    bool skipped = s.lex.struct_flag == 1 || s.lex.typedef_flag;
    // Data is a statement with an '=' seen first, or one at member level with no '(', such as `int
    // a;`. Methods are counted above regardless of the struct and typedef flags.
    if (!skipped && (s.cls.member.class_data_flag ||
                     (s.lex.local_brace <= 0 && !s.cls.member.class_method_flag))) {
      count_data(G, L);
    }
  }
  // Semicolons inside a method body leave the flags alone, so the method stays marked as counted
  // until its member ends.
  if (s.lex.local_brace <= 0) s.cls.member = {};
}

void class_statement_end(GlobalData& G, const ScanLine& L, int i) {
  ScanState& s = G.scan;
  // A declaration such as `void f();` leaves a function name behind; cleared here, it cannot be
  // taken for the header of the next body.
  if (s.cls.class_flag && s.lex.local_brace <= 0 && s.lex.local_paren <= 0) s.fn.funcname_flag = 0;
  if (s.cls.friend_flag) {
    std::string name = name_before_position(L.text, i);
    raise_notice(G, NoticeId::k15, L.number, L.number, name.c_str());
    s.cls.friend_flag = 0;
  }
}

void class_method_body(GlobalData& G, const ScanLine& L) {
  ScanState& s = G.scan;
  // The done flag limits this to the first brace of the body; nested blocks add nothing.
  if (s.cls.class_flag && s.cls.member.class_method_flag && !s.cls.member.class_method_done)
    count_method(G, L);
  // The virtual statement ends where its body opens, so a '~' used as an operator inside is not
  // taken for a destructor.
  s.cls.virtual_stmt_flag = 0;
}

void class_brace_depth(GlobalData& G) {
  // Must run before class_close_brace for the same '}', since that one tests the depth already
  // lowered.
  if (G.scan.cls.class_flag) G.scan.cls.current.class_scope--;
}

void class_close_brace(GlobalData& G, const ScanLine& L) {
  ScanState& s = G.scan;
  if (!s.cls.class_flag || s.cls.current.class_scope > 0 || s.fn.assignment_flag) return;
  if (G.debug_trace) {
    print(G, "\nClosing Class %s at } - Line %d\n", s.cls.current.name.c_str(), L.number);
    print(G, "G->nindex = %d\n\n", s.cls.nindex);
  }
  // Runs while `current` and nindex still describe the closing class; the reset or pop below
  // replaces them.
  close_class(G, L.number);
  if (s.cls.nindex < 0) {
    clear_class_state(s);
  } else {
    pop_outer_class(s);
  }
}

// `f` in class `kdl::A` becomes `kdl::A::f`, and in a Java class `p.A` it becomes `p.A.f`. A name
// that already holds its language's separator is kept, so a second call adds no second prefix.
void qualify_with_class(GlobalData& G) {
  ScanState& s = G.scan;
  if (!s.cls.class_flag || !s.fn.funcname_flag) return;
  if (s.lex.lang_java) {
    if (s.fn.func_name.find('.') == std::string::npos)
      s.fn.func_name = s.cls.current.name + "." + s.fn.func_name;
  } else if (s.lex.lang_cpp) {
    if (s.fn.func_name.find("::") == std::string::npos)
      s.fn.func_name = s.cls.current.name + "::" + s.fn.func_name;
  }
}

}  // namespace kdl
