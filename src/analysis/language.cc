/*
 * Picks the scanner's language from a file name's extension and counts the file in the run totals.
 * The extension's first letter selects the C or header branch, and a jav prefix selects Java.
 */
#include "analysis/language.h"

#include <cctype>

#include "driver/global_data.h"

namespace kdl {

namespace {

bool starts_with_jav(const std::string& ext, bool any_case) {
  if (ext.size() < 3) return false;
  if (!any_case) return ext.compare(0, 3, "jav") == 0;
  return tolower(static_cast<unsigned char>(ext[0])) == 'j' &&
         tolower(static_cast<unsigned char>(ext[1])) == 'a' &&
         tolower(static_cast<unsigned char>(ext[2])) == 'v';
}

}  // namespace

void detect_language(const std::string& file_name, GlobalData& G) {
  size_t dot = file_name.rfind('.');
  // A name without a dot sets no language and is counted nowhere; one ending in a dot has an empty
  // extension and counts under other_files.
  if (dot == std::string::npos) return;
  std::string ext = file_name.substr(dot + 1);
  ScanState& s = G.scan;
  RunTotals& t = G.totals;
  bool sensitive = G.cfg.case_sensitive_names != 0;
  char first = ext.empty() ? '\0' : ext[0];
  bool single = ext.size() == 1;

  if (first == 'c' || first == 'C') {
    // With case-sensitive names .c is C and .C is C++; otherwise both are C. Longer extensions
    // such as .cc go to C++.
    if (single && (first == 'c' || !sensitive)) {
      s.lex.lang_c = 1;
      t.c_source_files++;
    } else {
      s.lex.lang_cpp = 1;
      t.cpp_source_files++;
    }
  } else if (first == 'h' || first == 'H') {
    if (single && (first == 'h' || !sensitive)) {
      if (G.opt.h_files_c_only) {
        s.lex.lang_c = 1;
      } else {
        s.lex.lang_cpp = 1;
      }
      t.c_header_files++;
    } else if (single) {
      s.lex.lang_cpp = 1;  // .H with case-sensitive names
      t.c_header_files++;
    } else {
      s.lex.lang_cpp = 1;
      t.cpp_header_files++;
    }
  } else if (starts_with_jav(ext, !sensitive)) {
    s.lex.lang_java = 1;
    t.java_files++;
  } else if (first == 'j' || (!sensitive && first == 'J')) {
    // A j extension other than jav counts nowhere.
  } else {
    t.other_files++;
  }
}

}  // namespace kdl
