#include "work/work_file.h"

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <memory>

#include "driver/global_data.h"
#include "report/framing.h"
#include "report/output.h"

namespace kdl {

namespace {

constexpr size_t kMaxLineLength = 1 << 16;  ///< longer lines are not source-file lines
constexpr const char* kFieldsMissing = "expected a file name and nine numbers";
constexpr const char* kOutOfRange = "a number out of range";

bool is_blank(char c) {
  return c == ' ' || c == '\t';
}

enum class NumberRead { kOk, kNotNumber, kOutOfRange };

// A whole decimal number with an optional sign, checked against [low, high]
// without ever overflowing.
NumberRead read_number(std::string_view text, int64_t low, int64_t high, int64_t& value) {
  size_t i = 0;
  bool negative = false;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
  if (i == text.size()) return NumberRead::kNotNumber;
  uint64_t magnitude = 0;
  bool too_large = false;
  constexpr uint64_t kLimit = static_cast<uint64_t>(std::numeric_limits<int64_t>::max()) + 1;
  for (; i < text.size(); ++i) {
    char c = text[i];
    if (c < '0' || c > '9') return NumberRead::kNotNumber;
    if (!too_large) {
      magnitude = magnitude * 10 + static_cast<uint64_t>(c - '0');
      if (magnitude > kLimit) too_large = true;
    }
  }
  if (too_large || (!negative && magnitude == kLimit)) return NumberRead::kOutOfRange;
  value = negative ? static_cast<int64_t>(0 - magnitude) : static_cast<int64_t>(magnitude);
  return value < low || value > high ? NumberRead::kOutOfRange : NumberRead::kOk;
}

std::string_view trim_line_end(std::string_view line) {
  while (!line.empty() && (line.back() == '\n' || line.back() == '\r' || is_blank(line.back())))
    line.remove_suffix(1);
  return line;
}

// Reads one line (without its line feed) of at most kMaxLineLength bytes;
// the rest of a longer line is read and dropped. False at the end of the file.
bool read_line(FILE* in, std::string& line, bool& overlong) {
  line.clear();
  overlong = false;
  int c;
  bool any = false;
  while ((c = getc_unlocked(in)) != EOF) {
    any = true;
    if (c == '\n') break;
    if (line.size() < kMaxLineLength) {
      line.push_back(static_cast<char>(c));
    } else {
      overlong = true;
    }
  }
  return any;
}

void report_line(const std::string& file, int64_t line_number, const char* what) {
  fprintf(stderr, "kdl: %s:%lld: %s\n", file.c_str(), static_cast<long long>(line_number), what);
}

// The version warning for a work file of another major version.
void check_version(const std::string& name, std::string_view line, const GlobalData& G) {
  std::string text(line);
  double version = strtod(text.c_str(), nullptr);
  double program = strtod(kVersion, nullptr);
  if (std::trunc(version) == std::trunc(program)) return;
  print(G,
        "\n  WARNING: Work file version does not match the current version\n"
        "           of KDL .  Reprocess the historical work file with the\n"
        "           newer version of KDL\n           Work File: %s\n"
        "             Version: %-5.2f\n             Program: %s\n             Version: %s\n\n",
        name.c_str(), version, "KDL", kVersion);
}

// The creation time on line 4: a whole number that reads as a date.
bool read_creation_time(std::string_view line, int64_t& created) {
  std::string_view text = trim_line_end(line);
  while (!text.empty() && is_blank(text.front()))
    text.remove_prefix(1);
  int64_t value = 0;
  if (read_number(text, std::numeric_limits<int64_t>::min(), std::numeric_limits<int64_t>::max(),
                  value) != NumberRead::kOk) {
    return false;
  }
  if (asctime_text(static_cast<time_t>(value)).empty()) return false;
  created = value;
  return true;
}

// Reads the four heading lines; false when the file ends before them or
// line 4 is not a creation time.
bool read_heading(FILE* in, const std::string& name, int64_t& created, const GlobalData& G) {
  std::string line;
  bool overlong = false;
  for (int number = 1; number <= 4; ++number) {
    if (!read_line(in, line, overlong)) {
      if (ferror(in)) {
        fprintf(stderr, "kdl: %s: %s\n", name.c_str(), strerror(errno));
      } else {
        fprintf(stderr, "kdl: %s: not a work file: it ends before line 4\n", name.c_str());
      }
      return false;
    }
    if (number == 3) check_version(name, line, G);
    if (number == 4 && (overlong || !read_creation_time(line, created))) {
      report_line(name, 4, "not a work file creation time");
      return false;
    }
  }
  return true;
}

}  // namespace

WorkCounts& WorkCounts::operator+=(const WorkCounts& o) {
  loc += o.loc;
  eloc += o.eloc;
  lloc += o.lloc;
  cyclo += o.cyclo;
  comments += o.comments;
  blanks += o.blanks;
  lines += o.lines;
  return *this;
}

WorkCounts WorkCounts::operator-(const WorkCounts& o) const {
  WorkCounts d;
  d.loc = loc - o.loc;
  d.eloc = eloc - o.eloc;
  d.lloc = lloc - o.lloc;
  d.cyclo = cyclo - o.cyclo;
  d.comments = comments - o.comments;
  d.blanks = blanks - o.blanks;
  d.lines = lines - o.lines;
  return d;
}

ParsedWorkLine parse_work_line(std::string_view line) {
  ParsedWorkLine result;
  line = trim_line_end(line);
  if (line.find('\0') != std::string_view::npos) {
    result.error = "a NUL byte in the line";
    return result;
  }
  // The nine numbers are the last nine fields; the name is what stands before.
  std::array<std::string_view, 9> fields;
  size_t end = line.size();
  for (int i = 8; i >= 0; --i) {
    size_t begin = end;
    while (begin > 0 && !is_blank(line[begin - 1]))
      --begin;
    if (begin == end || begin == 0) {
      result.error = kFieldsMissing;
      return result;
    }
    fields[i] = line.substr(begin, end - begin);
    end = begin;
    while (end > 0 && is_blank(line[end - 1]))
      --end;
  }
  if (end == 0) {
    result.error = kFieldsMissing;
    return result;
  }
  constexpr int64_t kMin64 = std::numeric_limits<int64_t>::min();
  constexpr int64_t kMax64 = std::numeric_limits<int64_t>::max();
  constexpr int64_t kMax32 = std::numeric_limits<int32_t>::max();
  constexpr int64_t kMin32 = std::numeric_limits<int32_t>::min();
  WorkEntry& e = result.entry;
  WorkCounts& c = e.counts;
  int64_t* targets[9] = {&e.mtime,  &e.size,  &c.loc,  &c.eloc, &c.comments,
                         &c.blanks, &c.lines, &c.lloc, &c.cyclo};
  for (int i = 0; i < 9; ++i) {
    int64_t low = i == 0 ? kMin64 : i == 1 ? 0 : kMin32;
    int64_t high = i < 2 ? kMax64 : kMax32;
    NumberRead read = read_number(fields[i], low, high, *targets[i]);
    if (read != NumberRead::kOk) {
      result.error = read == NumberRead::kNotNumber ? kFieldsMissing : kOutOfRange;
      return result;
    }
  }
  e.name.assign(line.data(), end);
  return result;
}

std::string format_work_line(const WorkEntry& e) {
  const WorkCounts& c = e.counts;
  char numbers[256];
  snprintf(numbers, sizeof numbers, " %lld %lld %lld %lld %lld %lld %lld %lld %lld\n",
           static_cast<long long>(e.mtime), static_cast<long long>(e.size),
           static_cast<long long>(c.loc), static_cast<long long>(c.eloc),
           static_cast<long long>(c.comments), static_cast<long long>(c.blanks),
           static_cast<long long>(c.lines), static_cast<long long>(c.lloc),
           static_cast<long long>(c.cyclo));
  return e.name + numbers;
}

std::string work_file_heading(int64_t created) {
  char heading[160];
  snprintf(heading, sizeof heading,
           "Kodalin Work File\nDO NOT EDIT - This is a Generated File\n%s\n%lld\n", kVersion,
           static_cast<long long>(created));
  return heading;
}

std::string work_file_name_for(const tm& date) {
  int year = date.tm_year + 1900;
  char name[64];
  snprintf(name, sizeof name, "kd%02d%02d%d.%02d", date.tm_mon + 1, date.tm_mday,
           (year - year % 100) / 100, year % 100);
  return name;
}

std::string in_work_location(const std::string& location, const std::string& file_name) {
  unsigned char first = location.empty() ? 0 : static_cast<unsigned char>(location[0]);
  if (!isalnum(first) && first != '.' && first != '/') return file_name;
  char last = location.back();
  return location + (last == '/' || last == '\\' ? "" : "/") + file_name;
}

std::string last_work_file_name(const GlobalData& G) {
  if (!G.opt.work_file_mode) return "workfile.dat";
  return in_work_location(G.cfg.work_file_location, "workfile.dat");
}

bool load_work_file(const std::string& name, int64_t& created, WorkList& list,
                    const GlobalData& G) {
  FILE* in = fopen(name.c_str(), "rb");
  if (in == nullptr) {
    print(G,
          "  Error: Loading Workfile: %s\n         Use the -w option to create a base workfile\n"
          "         %s\n",
          name.c_str(), strerror(errno));
    return false;
  }
  if (!read_heading(in, name, created, G)) {
    fclose(in);
    return false;
  }
  std::string line;
  bool overlong = false;
  for (int64_t number = 5; read_line(in, line, overlong); ++number) {
    if (trim_line_end(line).empty()) continue;
    ParsedWorkLine parsed = parse_work_line(line);
    if (overlong) parsed.error = "a line too long for a source-file line";
    if (parsed.error != nullptr) {
      report_line(name, number, (std::string(parsed.error) + "; line skipped").c_str());
      continue;
    }
    list.insert(SortKey::kName, std::make_unique<WorkEntry>(std::move(parsed.entry)));
  }
  bool read_whole = !ferror(in);
  if (!read_whole) fprintf(stderr, "kdl: %s: %s\n", name.c_str(), strerror(errno));
  fclose(in);
  return read_whole;
}

}  // namespace kdl
