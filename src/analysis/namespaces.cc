/*
 * Tracks the single open C++ namespace or Java package, prints its opening and closing blocks, and
 * prefixes function names with it. A keyword handler sets namespace_flag and the name; the
 * scanner's brace handlers then move namespace_scope, and a closing brace or the end of a Java
 * file clears the flag. The name is left in place on closing, so test namespace_flag before using
 * it.
 */
#include "analysis/namespaces.h"

#include "analysis/text_tests.h"
#include "driver/global_data.h"
#include "model/file_updates.h"
#include "notices/emission.h"
#include "report/class_report.h"
#include "report/output.h"

namespace kdl {

namespace {

bool named(const std::string& name) {
  return !name.empty() && is_ident_start(name[0]);
}

void print_nested_namespace_notice(GlobalData& G, int line, const std::string& nested) {
  const std::string& host = G.scan.ns.namespace_name;
  if (G.opt.html) {
    print(G,
          "\n    <FONT COLOR=%s>NOTICE</FONT>: <B>Line %d</B>, A nested namespace declaration has "
          "been found\n            within a host namespace declaration.\n",
          G.cfg.html_notice_color.c_str(), line);
    print(G, "            <B>Nested namespace: %s</B>\n", nested.c_str());
    print(G,
          "            <B>Host namespace  : %s</B>\n            KDL is a non-recursive "
          "parser/lexical analyzer.\n            Nested namespace metrics will be collected "
          "for\n            the host namespace.\n",
          host.c_str());
  } else {
    print(G,
          "\n    NOTICE: Line %d, A nested namespace declaration has been found\n"
          "            within a host namespace declaration.\n",
          line);
    print(G, "            Nested namespace: %s\n", nested.c_str());
    print(G,
          "            Host namespace  : %s\n            KDL is a non-recursive parser/lexical "
          "analyzer.\n            Nested namespace metrics will be collected for\n            the "
          "host namespace.\n",
          host.c_str());
  }
}

// Keeps a record for a new, named namespace or package.
void record_namespace(GlobalData& G, int line, bool package) {
  const std::string& name = G.scan.ns.namespace_name;
  // An unnamed namespace still opens and prints its block but gets no record.
  if (!named(name)) return;
  ClassUpdate u;
  u.kind = ClassUpdate::Kind::kNamespace;
  u.name = name;
  u.line = line;
  u.flag = package;
  update_classes(G, std::move(u));
}

}  // namespace

void namespace_keyword(GlobalData& G, const ScanLine& L, int end) {
  ScanState& s = G.scan;
  // Within a using statement the word opens nothing; the next ';' clears using_flag.
  if (s.ns.using_flag) {
    raise_notice(G, NoticeId::k32, L.number, L.number);
    return;
  }
  // The host stays open under its own name. Nested braces still move namespace_scope, so the
  // host's own brace is the one that brings it back to 0.
  if (s.ns.namespace_flag) {
    if (!G.opt.totals_only)
      print_nested_namespace_notice(G, L.number, first_identifier(L.text, end));
    return;
  }
  s.ns.namespace_flag = 1;
  s.ns.namespacebeg_flag = 1;
  s.ns.namespace_name = first_identifier(L.text, end);
  print_namespace_block(G, true);
  record_namespace(G, L.number, false);
}

void package_keyword(GlobalData& G, const ScanLine& L, int end) {
  ScanState& s = G.scan;
  std::string name = first_identifier(L.text, end);
  if (!named(name)) {
    s.ns.namespace_name.clear();
    return;
  }
  // A package has no brace of its own, so no depth to take back at the
  // first '(' as a namespace does.
  s.ns.namespace_flag = 1;
  s.ns.namespace_name = name;
  print_namespace_block(G, true);
  record_namespace(G, L.number, true);
}

void namespace_open_paren(GlobalData& G) {
  ScanState& s = G.scan;
  // In "namespace n { void f()" the brace raised local_brace to 1; the first '(' puts it back to 0
  // before function_open_paren runs.
  if (!s.ns.namespacebeg_flag) return;
  s.ns.namespacebeg_flag = 0;
  s.lex.local_brace = 0;
}

void namespace_close_brace(GlobalData& G) {
  ScanState& s = G.scan;
  // The lang_cpp test keeps a package open, since its scope returns to 0 after each top-level
  // class. For "namespace n { void f() { } }" the scope runs 1, 2, 1, 0 and the last brace closes.
  if (!s.lex.lang_cpp || !s.ns.namespace_flag || s.ns.namespace_scope > 0) return;
  print_namespace_block(G, false);
  s.ns.namespace_flag = 0;
  s.ns.namespacebeg_flag = 0;
  s.ns.namespace_scope = 0;
  s.lex.local_brace = 0;
}

// Must run before reset_file_state, which clears the flag and name needed here.
void close_package(GlobalData& G) {
  ScanState& s = G.scan;
  if (!s.ns.namespace_flag || !s.lex.lang_java) return;
  print_namespace_block(G, false);
  s.ns.namespace_flag = 0;
  s.ns.namespacebeg_flag = 0;
  s.ns.namespace_scope = 0;
  s.lex.local_brace = 0;
}

void qualify_with_namespace(GlobalData& G, std::string& name) {
  const ScanState& s = G.scan;
  if (!s.ns.namespace_flag || !named(s.ns.namespace_name)) return;
  const char* sep = s.lex.lang_java ? "." : "::";
  size_t colon = name.find(':');
  if (colon == std::string::npos) {
    // The class name is already qualified, so it replaces the namespace as prefix: f becomes
    // n::A::f inside class n::A, but n::f outside a class.
    const std::string& owner =
        s.cls.class_flag && named(s.cls.current.name) ? s.cls.current.name : s.ns.namespace_name;
    name = owner + sep + name;
  } else if (name.compare(0, colon, s.ns.namespace_name) != 0 ||
             colon != s.ns.namespace_name.size()) {
    // A::f becomes n::A::f, while n::f already carries the prefix and stays unchanged.
    name = s.ns.namespace_name + "::" + name;
  }
}

}  // namespace kdl
