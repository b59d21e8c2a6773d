/*
 * Builds the SARIF log as text appended to G.results.sarif.text, in three parts that must follow
 * one another: a head with the tool and its rules, the results, and a tail. Each part leaves
 * brackets open that a later one closes. Head and tail go through JsonWriter, while results are
 * joined from ready-made strings, since there can be many of them. File names become URIs by
 * working on path segments as text, without asking the file system.
 */
#include "report/sarif_report.h"

#include <cstdio>
#include <ctime>
#include <string_view>

#include "driver/global_data.h"
#include "notices/catalogue.h"
#include "report/framing.h"
#include "report/result_records.h"
#include "report/results.h"
#include "utils/json_writer.h"

namespace kdl {

namespace {

constexpr const char* kSchema = "https://json.schemastore.org/sarif-2.1.0.json";
constexpr const char* kNoticeLevel = "note";
// Upper end of the search in rule_full_text; a message with a higher id would be missing from the
// rules.
constexpr NoticeId kLastNoticeId = NoticeId::k16Class;

// Number 7 gives "KDL007". Rules and results both take their id from here, which is what ties a
// result to its rule.
std::string rule_id(int number) {
  char id[16];
  snprintf(id, sizeof id, "KDL%03d", number);
  return id;
}

// An explanatory message on one line: without its "NOTICE #n:" start, white
// space runs made one blank, every value a "…".
std::string flatten_message(std::string_view message) {
  size_t start = message.find(": ");
  message.remove_prefix(start == std::string_view::npos ? 0 : start + 2);
  std::string text;
  for (size_t i = 0; i < message.size(); ++i) {
    char c = message[i];
    if (c == '%') {
      if (i + 1 < message.size() && message[i + 1] == '%') {
        text += '%';
        ++i;
        continue;
      }
      // A value runs from its '%' to the first d, s or f, so "%5.1f" and "%ld" each become one
      // "…". A conversion ending in another letter would swallow the text up to the next of these
      // three, or the rest of the message.
      size_t end = message.find_first_of("dsf", i + 1);
      i = end == std::string_view::npos ? message.size() : end;
      text += "\xe2\x80\xa6";
    } else if (c == ' ' || c == '\n') {
      // Blanks and newlines share one blank, and none is put at the start. A tab is copied as it
      // is.
      if (!text.empty() && text.back() != ' ') text += ' ';
    } else {
      text += c;
    }
  }
  while (!text.empty() && text.back() == ' ')
    text.pop_back();
  return text;
}

// The segments of an absolute path with "." and ".." resolved by name.
std::vector<std::string_view> path_segments(std::string_view path) {
  // The views point into the caller's string, which must outlive them. Empty segments are dropped,
  // so double and trailing slashes vanish, and a ".." at the root has nothing to remove. Symbolic
  // links are not followed.
  std::vector<std::string_view> segments;
  size_t i = 0;
  while (i <= path.size()) {
    size_t end = path.find('/', i);
    if (end == std::string_view::npos) end = path.size();
    std::string_view segment = path.substr(i, end - i);
    if (segment == "..") {
      if (!segments.empty()) segments.pop_back();
    } else if (!segment.empty() && segment != ".") {
      segments.push_back(segment);
    }
    i = end + 1;
  }
  return segments;
}

// The location of a result in the file whose URI is `uri`, up to where its
// region would begin (the URI needs no escape: it is percent-encoded).
std::string location_head(const std::string& uri) {
  // Leaves the physical location, the location and the array open; write_sarif_results closes
  // them.
  return ",\"locations\":[{\"physicalLocation\":{\"artifactLocation\":{\"uri\":\"" + uri + "\"}";
}

void write_rule(JsonWriter& w, const GlobalData& G, int number) {
  bool enabled = G.notice_enabled[number] != 0 && number != 25;
  w.newline().begin_object().member("id", rule_id(number));
  w.key("shortDescription").begin_object().member("text", notice_description(number, G));
  w.end_object();
  std::string full = rule_full_text(number);
  if (full.empty()) full = notice_description(number, G);  // #25 is a switch without a message
  w.key("fullDescription").begin_object().member("text", full).end_object();
  w.key("defaultConfiguration").begin_object();
  w.key("enabled").boolean(enabled).member("level", enabled ? kNoticeLevel : "none");
  w.end_object().end_object();
}

}  // namespace

// Several messages can share one number; their texts are joined by a blank in the order of their
// ids. The result is empty when the number has no message.
std::string rule_full_text(int number) {
  std::string text;
  for (int id = 1; id <= static_cast<int>(kLastNoticeId); ++id) {
    const NoticeMessage& message = notice_message(static_cast<NoticeId>(id));
    if (message.number != number || message.plain[0] == '\0') continue;
    if (!text.empty()) text += ' ';
    text += flatten_message(message.plain);
  }
  return text;
}

std::string artifact_uri(const std::string& path, const std::string& names_dir,
                         const std::string& start_dir) {
  std::string absolute = path;
  if (path.empty() || path[0] != '/') absolute = names_dir + "/" + path;
  std::vector<std::string_view> file = path_segments(absolute);
  std::vector<std::string_view> start = path_segments(start_dir);
  // Whole segments are compared, and the file needs at least one more than the start directory, so
  // neither that directory itself nor a name that merely shares its prefix counts as below.
  bool below = file.size() > start.size();
  for (size_t i = 0; below && i < start.size(); ++i)
    below = file[i] == start[i];
  std::string uri = below ? "" : "file://";
  for (size_t i = below ? start.size() : 0; i < file.size(); ++i) {
    // A relative URI has no slash before its first segment, an absolute one has. With names_dir
    // "/w/src" and start_dir "/w", "../lib/a.c" resolves to w, lib, a.c and gives "lib/a.c".
    if (!below || i > start.size()) uri += '/';
    uri += percent_encode(file[i]);
  }
  return uri;
}

std::string directory_uri(const std::string& directory) {
  std::string uri = "file://";
  for (std::string_view segment : path_segments(directory)) {
    uri += '/';
    uri += percent_encode(segment);
  }
  return uri + "/";
}

std::string sarif_result_head(int number, const std::string& text) {
  std::string head = "{\"ruleId\":\"" + rule_id(number) + "\",\"level\":\"" + kNoticeLevel +
                     "\",\"message\":{\"text\":" + text + "}";
  return head;
}

// Ends inside the results array, with the run, the runs array and the log still open for
// write_sarif_tail. Disabled notices get a rule as well.
void write_sarif_head(GlobalData& G) {
  JsonWriter w(G.results.sarif.text);
  w.begin_object().member("version", "2.1.0").member("$schema", kSchema);
  w.key("runs").begin_array().begin_object();
  w.key("tool").begin_object().key("driver").begin_object();
  w.member("name", "kdl").member("fullName", "Kodalin").member("version", kVersion);
  w.key("rules").begin_array();
  for (int number = 1; number < kMaxNotice; ++number)
    write_rule(w, G, number);
  w.end_array().end_object().end_object();
  w.key("results").begin_array();
}

// A result is put together from its notice's head, its file's location, the
// line and a constant end; a notice without a file has no location, and one
// without a line (0) no region.
void write_sarif_results(GlobalData& G, const std::vector<NoticeResult>& notices) {
  ResultDocuments& r = G.results;
  std::string& out = r.sarif.text;
  const std::string* file = nullptr;
  std::string location;  // the file's location, up to its region
  std::string region;    // the location and the region up to the line
  for (const NoticeResult& n : notices) {
    // The URI is rebuilt only when the file pointer changes, so a run of notices from one file
    // shares it. Without a file the location stays empty, and `region` is then not used.
    if (n.file != file || location.empty()) {
      file = n.file;
      location =
          file != nullptr ? location_head(artifact_uri(*file, r.names_dir, G.cwd)) : std::string();
      region = location + ",\"region\":{\"startLine\":";
    }
    const std::string& head = r.sarif_result_heads[notice_text_index(n.number, n.keyword)];
    DecimalDigits digits;
    std::string_view line = decimal_text(digits, n.line);
    for (int i = 0; i < n.times; ++i) {
      // Every head starts with ",\n". For the first result of the log, copying from index 1 drops
      // the comma but keeps the newline; the flag lives in G.results because the results arrive
      // over many calls.
      out.append(head, r.sarif_results_started ? 0 : 1);  // the first follows "[" alone
      r.sarif_results_started = true;
      if (location.empty()) {
        out += '}';
      } else if (n.line >= 1) {
        out.append(region);
        out.append(line);
        // Closes the region, the physical location, the location, the array and the result;
        // without a region there is one brace less.
        out.append("}}}]}");
      } else {
        out.append(location);
        out.append("}}]}");
      }
    }
    r.sarif.flush_if_large();
  }
}

void write_sarif_tail(GlobalData& G) {
  // The late notices go first, while the results array is still open.
  write_sarif_results(G, G.results.late_notices);
  std::string& out = G.results.sarif.text;
  out += "],\n";
  // This writer starts in the middle of the run object, so the bracket and comma before it and the
  // closing of run, array and log after it are written by hand.
  JsonWriter w(out);
  w.key("invocations").begin_array().begin_object();
  w.key("executionSuccessful").boolean(true);
  w.member("startTimeUtc", utc_timestamp(G.results.started));
  w.member("endTimeUtc", utc_timestamp(time(nullptr)));
  w.key("workingDirectory").begin_object();
  w.member("uri", directory_uri(G.cwd));
  w.end_object().end_object().end_array();
  out += "}]}\n";
}

}  // namespace kdl
