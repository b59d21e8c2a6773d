// The SARIF 2.1.0 log of the quality notices (--sarif): one rule per notice
// number, one result per raised notice with its file and line.
#pragma once

#include <string>
#include <vector>

namespace kdl {

struct GlobalData;
struct NoticeResult;

/// The log up to the opening of the results: the tool and its rules.
void write_sarif_head(GlobalData& G);

/// One result per notice, in the order given.
void write_sarif_results(GlobalData& G, const std::vector<NoticeResult>& notices);

/// The notices raised after the files, and the end of the log.
void write_sarif_tail(GlobalData& G);

/// The start of one result, up to where its location begins: rule,
/// level and message (`text`, already a JSON string).
std::string sarif_result_head(int number, const std::string& text);

/// The full text of a notice's rule: its explanatory message(s) on one
/// line, with "…" where the message takes a value.
std::string rule_full_text(int number);

/// The URI of a file as a result names it: relative to `start_dir` when
/// the file lies below it, otherwise an absolute file URI; percent-encoded.
/// A relative `path` is found from `names_dir`, the directory the run was in
/// when it read the file (a directory walk may have changed it).
std::string artifact_uri(const std::string& path, const std::string& names_dir,
                         const std::string& start_dir);

/// The absolute file URI of a directory, ending in '/'.
std::string directory_uri(const std::string& directory);

}  // namespace kdl
