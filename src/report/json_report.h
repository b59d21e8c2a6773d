// The JSON metrics document (--json): run, options, notices, files,
// functions, classes and interfaces, namespaces and packages, and totals.
// The notices are written as they come; the files and functions wait in
// memory and follow them, so the largest part of the document is never held.
#pragma once

#include <string>
#include <vector>

namespace kdl {

struct GlobalData;
struct FileResult;
struct NoticeResult;

/// The head of the document: program, run, options, and the opening of the
/// notices.
void write_json_head(GlobalData& G);

/// One analysed file: its notices, its row and its functions.
void write_json_file(GlobalData& G, const FileResult& file);

/// The end of a notice entry from its number on; `text` is already a JSON
/// string.
std::string json_notice_tail(int number, const std::string& text);

/// The notices raised after the files, the files, functions, classes,
/// namespaces and totals, and the end of the document.
void write_json_tail(GlobalData& G);

}  // namespace kdl
