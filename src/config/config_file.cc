/*
 * Sets fields of GlobalData from lines made of a key, a colon and a value. read_configuration
 * opens the file, or first writes the current settings out as a template and opens that, then
 * passes the lines one by one to apply_config_line. There the line is split and its key is tried
 * first as a numbered notice switch, then against the kKeys table, whose entry tells apply_value
 * which field to set and by which rule. A rejected value leaves its field alone, so defaults have
 * to be in place before the first line is applied.
 */
#include "config/config_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "config/config_export.h"
#include "config/support_paths.h"
#include "driver/global_data.h"
#include "driver/line_reader.h"

namespace kdl {

namespace {

constexpr size_t kValueLimit = 79;
constexpr size_t kColourLimit = 19;

// The kinds also differ on an empty value: kYesNo stores 1, kYesFirst and kNoFirst store 0, kText
// stores the empty text, and the rest keep what was there.
enum class Kind {
  kYesNo,           ///< 0 when the value starts with n/N, else 1
  kYesFirst,        ///< 1 when the value starts with y/Y, else 0
  kLetterYesFirst,  ///< as kYesFirst, only for a value starting with a letter
  kNoFirst,         ///< 1 when the value starts with n/N, else 0
  kNumber,
  kPercent,
  kColour,
  kHeader,
  kKeyString,
  kText,
};

// Exactly one of the three member pointers is set, and apply_value uses it unchecked, so it must
// suit the kind: flag for switches and numbers, percent for kPercent, text for the others.
struct ConfigKey {
  const char* key;
  Kind kind;
  int32_t Settings::*flag;
  float Settings::*percent;
  std::string Settings::*text;
  NumberRange range;  ///< numbers only
};

constexpr ConfigKey Flag(const char* key, Kind kind, int32_t Settings::*field) {
  return {key, kind, field, nullptr, nullptr, {}};
}
constexpr ConfigKey Number(const char* key, int32_t Settings::*field, NumberRange range) {
  return {key, Kind::kNumber, field, nullptr, nullptr, range};
}
constexpr ConfigKey Percent(const char* key, float Settings::*field) {
  return {key, Kind::kPercent, nullptr, field, nullptr, {}};
}
constexpr ConfigKey Text(const char* key, Kind kind, std::string Settings::*field) {
  return {key, kind, nullptr, nullptr, field, {}};
}

// In the order the reader tries them (the notice switches come first).
const ConfigKey kKeys[] = {
    Flag("source file names are case sensitive", Kind::kYesNo, &Settings::case_sensitive_names),
    Flag("Wrap long names in reports", Kind::kYesNo, &Settings::wrap_long_names),
    Text("html background color", Kind::kColour, &Settings::html_background_color),
    Text("html text color", Kind::kColour, &Settings::html_text_color),
    Text("html vlink color", Kind::kColour, &Settings::html_vlink_color),
    Text("html link color", Kind::kColour, &Settings::html_link_color),
    Text("html green color", Kind::kColour, &Settings::html_green_color),
    Text("html blue color", Kind::kColour, &Settings::html_blue_color),
    Text("html red color", Kind::kColour, &Settings::html_red_color),
    Text("html teal color", Kind::kColour, &Settings::html_teal_color),
    Text("html maroon color", Kind::kColour, &Settings::html_maroon_color),
    Text("html purple color", Kind::kColour, &Settings::html_purple_color),
    Text("html brown color", Kind::kColour, &Settings::html_brown_color),
    Text("html function color", Kind::kColour, &Settings::html_function_color),
    Text("html macro color", Kind::kColour, &Settings::html_macro_color),
    Text("html class color", Kind::kColour, &Settings::html_class_color),
    Text("html notice color", Kind::kColour, &Settings::html_notice_color),
    Text("html header color", Kind::kColour, &Settings::html_header_color),
    Text("kdl key string", Kind::kKeyString, &Settings::key_string),
    Number("maximum depth of inheritance tree", &Settings::max_inheritance_depth, kLimitRange),
    Number("maximum number of derived child classes", &Settings::max_child_classes, kLimitRange),
    Percent("minimum comment percent", &Settings::min_comment_percent),
    Percent("minimum whitespace percent", &Settings::min_whitespace_percent),
    Number("maximum function LOC", &Settings::max_function_loc, kLimitRange),
    Number("maximum number of methods per class", &Settings::max_class_methods, kLimitRange),
    Number("printed line length", &Settings::print_line_length, kPrintLineLengthRange),
    Number("printed page length", &Settings::print_page_length, kPrintPageLengthRange),
    Number("printed left margin", &Settings::print_left_margin, kPrintMarginRange),
    Number("printed top margin", &Settings::print_top_margin, kPrintMarginRange),
    Text("printed page header", Kind::kHeader, &Settings::page_header),
    Number("maximum function name length", &Settings::max_function_name_length, kLimitRange),
    Number("maximum line length", &Settings::max_line_length, kLimitRange),
    Number("maximum functional return points", &Settings::max_returns, kLimitRange),
    Number("maximum functional interface complexity", &Settings::max_interface, kLimitRange),
    Number("maximum functional cyclomatic complexity", &Settings::max_cyclomatic, kLimitRange),
    Flag("relative html links", Kind::kYesFirst, &Settings::relative_html_links),
    Flag("include 'for' in cyclomatic complexity", Kind::kLetterYesFirst,
         &Settings::cyclo_includes_for),
    Flag("include cyclo complexity in work files", Kind::kLetterYesFirst,
         &Settings::cyclo_in_work_files),
    Number("a tab is equivalent to n space", &Settings::tab_width, kTabWidthRange),
    Flag("count goto as a function return point", Kind::kYesNo, &Settings::goto_is_return),
    Flag("page breaks in code print format", Kind::kNoFirst, &Settings::no_page_breaks),
    Text("work file location path", Kind::kText, &Settings::work_file_location),
    Text("allowable source code extensions", Kind::kText, &Settings::source_extensions),
};

bool is_trailing_blank(char c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// The lengths are compared first, so a key that merely begins like a known one does not match.
bool same_key(std::string_view key, std::string_view known) {
  if (key.size() != known.size()) return false;
  for (size_t i = 0; i < key.size(); ++i) {
    if (tolower(static_cast<unsigned char>(key[i])) !=
        tolower(static_cast<unsigned char>(known[i])))
      return false;
  }
  return true;
}

bool is_letter(char c) {
  return isalpha(static_cast<unsigned char>(c)) != 0;
}
bool is_digit(char c) {
  return c >= '0' && c <= '9';
}

// Applies `value` to the field of `entry` by the rule of its kind.
void apply_value(const ConfigKey& entry, std::string_view value, Settings& s) {
  char first = value.empty() ? '\0' : value[0];
  std::string text(value);
  switch (entry.kind) {
    case Kind::kYesNo:
      s.*entry.flag = (first == 'n' || first == 'N') ? 0 : 1;
      break;
    case Kind::kYesFirst:
      s.*entry.flag = (first == 'y' || first == 'Y') ? 1 : 0;
      break;
    case Kind::kLetterYesFirst:
      // A digit or an empty value changes nothing here, whereas kYesFirst would store 0.
      if (is_letter(first)) s.*entry.flag = (first == 'y' || first == 'Y') ? 1 : 0;
      break;
    case Kind::kNoFirst:
      // The field holds the opposite of the key's question: "Page breaks in code print format :
      // No" sets no_page_breaks to 1.
      s.*entry.flag = (first == 'n' || first == 'N') ? 1 : 0;
      break;
    case Kind::kNumber:
      // The digit test keeps out signs, which strtoll would accept; "150 lines" gives 150 and
      // "0x40" gives 0.
      if (is_digit(first)) {
        long long number = strtoll(text.c_str(), nullptr, 10);  // saturates, never wraps
        // Compared as long long before narrowing: 4294967297 cast to int32_t would come out as 1
        // and pass.
        if (number >= entry.range.low && number <= entry.range.high) {
          s.*entry.flag = static_cast<int32_t>(number);
        }
      }
      break;
    case Kind::kPercent:
      if (is_digit(first)) {
        float percent = strtof(text.c_str(), nullptr);
        // A number too large for float, such as 1e39, becomes infinity in strtof and fails here; a
        // negative one was already stopped by the digit test.
        if (percent <= kPercentHigh) s.*entry.percent = percent;
      }
      break;
    case Kind::kColour:
      if (is_letter(first) || is_digit(first) || first == '#') {
        s.*entry.text = text.substr(0, kColourLimit);
      }
      break;
    case Kind::kHeader:
      if (is_letter(first) || is_digit(first)) s.*entry.text = text;
      break;
    case Kind::kKeyString:
      if (is_letter(first) || is_digit(first) || first == '#') {
        s.*entry.text = text;
        // An empty key string does not get here, so reading back a template without one leaves the
        // check as it was.
        s.key_string_check = 1;
      }
      break;
    case Kind::kText:
      s.*entry.text = text;
      break;
  }
}

// "quality notice N" for N in 1..44, or 0.
int notice_key_number(std::string_view key) {
  constexpr std::string_view kPrefix = "quality notice ";
  if (key.size() <= kPrefix.size() || !same_key(key.substr(0, kPrefix.size()), kPrefix)) return 0;
  std::string_view digits = key.substr(kPrefix.size());
  int number = 0;
  for (char c : digits) {
    // The bound is tested before multiplying, so number stays at or below 1009: it cannot
    // overflow, and it fits into text.
    if (!is_digit(c) || number > 100) return 0;
    number = number * 10 + (c - '0');
  }
  char text[8];
  snprintf(text, sizeof text, "%d", number);
  // Printing the number back rejects leading zeros: "012" parses to 12, but "12" differs from the
  // digits given. Since 0 means no notice key, the caller can test the result directly.
  return digits == text && number >= 1 && number <= 44 ? number : 0;
}

// Opens the configuration file, creating it from the template when it does
// not exist; -1 when it can be neither read nor created.
int open_configuration(GlobalData& G) {
  int fd = open_support_file(G.config_path);
  // Only a missing file leads to creation; after any other error whatever is at the path stays
  // untouched.
  if (fd >= 0 || errno != ENOENT) return fd;
  if (!create_support_file(G.config_path, config_template_text(G))) return -1;
  return open_support_file(G.config_path);
}

}  // namespace

void apply_config_line(std::string_view line, GlobalData& G) {
  // Splitting at the first colon keeps later ones in the value, as in "C:/work".
  size_t colon = line.find(':');
  if (colon == std::string_view::npos) return;
  std::string_view key = line.substr(0, colon);
  // Leading blanks of the key stay, so an indented key matches nothing. A leading '#' also makes
  // the key unknown, which is how comment lines get skipped.
  while (!key.empty() && is_trailing_blank(key.back()))
    key.remove_suffix(1);
  std::string_view value = line.substr(colon + 1);
  while (!value.empty() && (value.front() == ' ' || value.front() == '\t'))
    value.remove_prefix(1);
  while (!value.empty() && is_trailing_blank(value.back()))
    value.remove_suffix(1);
  // Cut after trimming and before any kind is looked at, so the limit holds for numbers and
  // colours too.
  if (value.size() > kValueLimit) value = value.substr(0, kValueLimit);

  if (int number = notice_key_number(key)) {
    char first = value.empty() ? '\0' : value[0];
    // Same rule as kYesNo, so an empty value turns the notice on.
    G.notice_enabled[number] = (first == 'n' || first == 'N') ? 0 : 1;
    return;
  }
  for (const ConfigKey& entry : kKeys) {
    if (same_key(key, entry.key)) {
      apply_value(entry, value, G.cfg);
      return;
    }
  }
}

int read_configuration(GlobalData& G) {
  int fd = open_configuration(G);
  if (fd < 0) return 0;
  LineReader reader(fd);
  while (const char* line = reader.next_line()) {
    // The conversion from const char* ends the view at the first NUL, so later bytes of such a
    // line are ignored.
    apply_config_line(line, G);
  }
  close(fd);
  return 1;
}

}  // namespace kdl
