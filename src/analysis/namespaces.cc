#include "analysis/namespaces.h"

#include "analysis/text_tests.h"
#include "driver/global_data.h"
#include "notices/emission.h"
#include "report/class_report.h"
#include "report/output.h"

namespace kdl {

namespace {

bool named(const std::string& name) {
  return !name.empty() && is_ident_start(name[0]);
}

void print_nested_namespace_notice(GlobalData& G, int line, const std::string& nested) {
  const std::string& host = G.scan.namespace_name;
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
void record_namespace(GlobalData& G, int line, int32_t& counter) {
  const std::string& name = G.scan.namespace_name;
  if (!named(name) || G.namespace_list.find(name) != nullptr) return;
  counter++;
  auto record = std::make_unique<MetricRecord>();
  record->name = name;
  record->file_name = G.current_file_name;
  record->line = line;
  G.namespace_list.insert(SortKey::kAppend, std::move(record));
}

}  // namespace

void namespace_keyword(GlobalData& G, const ScanLine& L, int end) {
  ScanState& s = G.scan;
  if (s.using_flag) {
    raise_notice(G, NoticeId::k32, L.number, L.number);
    return;
  }
  if (s.namespace_flag) {
    if (!G.opt.totals_only)
      print_nested_namespace_notice(G, L.number, first_identifier(L.text, end));
    return;
  }
  s.namespace_flag = 1;
  s.namespacebeg_flag = 1;
  s.namespace_name = first_identifier(L.text, end);
  print_namespace_block(G, true);
  record_namespace(G, L.number, G.file.namespace_count);
}

void package_keyword(GlobalData& G, const ScanLine& L, int end) {
  ScanState& s = G.scan;
  std::string name = first_identifier(L.text, end);
  if (!named(name)) {
    s.namespace_name.clear();
    return;
  }
  s.namespacebeg_flag = 1;
  s.namespace_flag = 1;
  s.namespace_name = name;
  print_namespace_block(G, true);
  record_namespace(G, L.number, G.file.package_count);
}

void namespace_open_paren(GlobalData& G) {
  ScanState& s = G.scan;
  if (!s.namespacebeg_flag) return;
  s.namespacebeg_flag = 0;
  s.local_brace = 0;
}

void namespace_close_brace(GlobalData& G) {
  ScanState& s = G.scan;
  if (!s.lang_cpp || !s.namespace_flag || s.namespace_scope > 0) return;
  print_namespace_block(G, false);
  s.namespace_flag = 0;
  s.namespacebeg_flag = 0;
  s.namespace_scope = 0;
  s.local_brace = 0;
}

void close_package(GlobalData& G) {
  ScanState& s = G.scan;
  if (!s.namespace_flag || !s.lang_java) return;
  print_namespace_block(G, false);
  s.namespace_flag = 0;
  s.namespacebeg_flag = 0;
  s.namespace_scope = 0;
  s.local_brace = 0;
}

void qualify_with_namespace(GlobalData& G, std::string& name) {
  const ScanState& s = G.scan;
  if (!s.namespace_flag || !named(s.namespace_name)) return;
  const char* sep = s.lang_java ? "." : "::";
  size_t colon = name.find(':');
  if (colon == std::string::npos) {
    const std::string& owner = s.class_flag && named(s.cls.name) ? s.cls.name : s.namespace_name;
    name = owner + sep + name;
  } else if (name.compare(0, colon, s.namespace_name) != 0 || colon != s.namespace_name.size()) {
    name = s.namespace_name + "::" + name;
  }
}

}  // namespace kdl
