// The per-file records that the JSON and SARIF documents are made of, and
// the state of those documents during a run. A file's records are collected
// in one FileResult while it is analysed and appended to the documents, in
// the order of the file list, once the file is done: whoever analyses files
// apart hands each file's FileResult over in that order.
#pragma once

#include <cstdint>
#include <ctime>
#include <string>
#include <vector>

#include "model/metrics.h"
#include "report/document_output.h"
#include "utils/file_io.h"

namespace kdl {

/// A function as it closed.
struct FunctionResult {
  std::string name;
  int32_t first_line = 0;  ///< the line of the body's opening brace
  int32_t last_line = 0;   ///< the line of its closing brace
  Metrics metrics;
};

/// A raised notice; `times` equal notices of one line (a run of tabs) are
/// kept as one entry.
struct NoticeResult {
  const std::string* file = nullptr;  ///< the file the notice is recorded with
  int32_t line = 0;
  int32_t number = 0;
  int32_t keyword = 0;  ///< the scope keyword of #22
  int32_t times = 1;
};

/// What one analysed file adds to the documents.
struct FileResult {
  bool collecting = false;  ///< the file is being analysed for the documents
  const std::string* name = nullptr;
  const char* language = nullptr;  ///< "C", "C++", "Java", or null
  int64_t size = 0;
  time_t modified = 0;
  bool dated = false;  ///< size and time could be read
  int32_t loc = 0, eloc = 0, lloc = 0, comments = 0, blanks = 0, lines = 0;
  int32_t function_count = 0, notice_count = 0;
  std::vector<FunctionResult> functions;
  std::vector<NoticeResult> notices;
};

/// The --json and --sarif documents of a run.
struct ResultDocuments {
  std::string json_path, sarif_path;  ///< as named on the command line; "-" is standard output
  /// The named paths made absolute before the run changes directory.
  std::string json_target, sarif_target;
  /// Where relative file names are found while the files are analysed: the
  /// directory the run started in, or where its last directory walk began.
  std::string names_dir;
  /// The configuration and macro files this run read, which no document
  /// may replace.
  std::vector<FileIdentity> support_files;
  bool active = false;  ///< a document is being written
  time_t started = 0;
  std::vector<NoticeResult> late_notices;  ///< raised after the files (inheritance tree)

  DocumentOutput json, sarif;
  TextBlocks json_files, json_functions;  ///< sections written after the notices
  bool json_notices_started = false, sarif_results_started = false;
  /// Per notice number (and per scope keyword of #22) the constant parts of
  /// an entry: a JSON notice from its number to its end, and ",\n" and a
  /// SARIF result up to its location.
  std::vector<std::string> json_notice_tails, sarif_result_heads;
};

}  // namespace kdl
