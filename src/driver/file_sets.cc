#include "driver/file_sets.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <utility>
#include <vector>

#include "driver/global_data.h"
#include "driver/options.h"
#include "report/framing.h"
#include "report/output.h"
#include "utils/benchmark.h"
#include "utils/file_io.h"

namespace kdl {

namespace {

// Separators between the extensions of a list: for named files and list
// entries, for the directory walk, and for the sources of a project file.
constexpr char kNameSeparators[] = " \t,";
constexpr char kWalkSeparators[] = " .,*\t\r\n";
constexpr char kProjectSeparators[] = ",:;\t\n\r";

// The file list written from a workspace or project file.
constexpr char kListingFile[] = "kdllist.lst";

bool same_text(const std::string& a, const std::string& b, bool ignore_case) {
  if (a.size() != b.size()) return false;
  if (!ignore_case) return a == b;
  for (size_t i = 0; i < a.size(); ++i) {
    if (tolower(static_cast<unsigned char>(a[i])) != tolower(static_cast<unsigned char>(b[i])))
      return false;
  }
  return true;
}

bool extension_in_list(const std::string& extension, const std::string& list,
                       const char* separators, bool ignore_case) {
  size_t start = 0;
  while (start < list.size()) {
    size_t end = list.find_first_of(separators, start);
    if (end == std::string::npos) end = list.size();
    if (end > start && same_text(extension, list.substr(start, end - start), ignore_case)) {
      return true;
    }
    start = end + 1;
  }
  return false;
}

bool has_dot(const std::string& name) {
  return name.find('.') != std::string::npos;
}

// The text after the last '.' (empty when there is none).
std::string extension_of(const std::string& name) {
  size_t dot = name.rfind('.');
  return dot == std::string::npos ? std::string() : name.substr(dot + 1);
}

// Names may come from either platform, so both '/' and '\' end a directory.
size_t after_last_separator(const std::string& path) {
  size_t separator = path.find_last_of("/\\");
  return separator == std::string::npos ? 0 : separator + 1;
}

bool starts_with(const std::string& text, const char* prefix) {
  return text.compare(0, strlen(prefix), prefix) == 0;
}

// Splits a line the way strtok does: separators before a token are skipped,
// and the separator that ends a token is consumed with it.
class Tokens {
 public:
  explicit Tokens(std::string text) : text_(std::move(text)) {}

  /// The next token ended by one of `separators`; false when none is left.
  bool next(const char* separators, std::string& token) {
    size_t start = text_.find_first_not_of(separators, position_);
    if (start == std::string::npos) {
      position_ = text_.size();
      return false;
    }
    size_t end = text_.find_first_of(separators, start);
    if (end == std::string::npos) end = text_.size();
    token = text_.substr(start, end - start);
    position_ = std::min(end + 1, text_.size());
    return true;
  }

  /// Everything after the separator that ended the last token.
  std::string rest() const { return text_.substr(position_); }

 private:
  std::string text_;
  size_t position_ = 0;
};

void report_invalid_type(const std::string& name, GlobalData& G) {
  print(G, "\n  Error: %s - Not a valid file type for KDL\n         Valid types: %s\n",
        report_text(name, G).c_str(), report_text(G.cfg.source_extensions, G).c_str());
}

// Header files (extension starting with 'h') are gathered apart so that
// they can be analysed first.
void add_to_group(const std::string& name, GlobalData& G) {
  std::string extension = extension_of(name);
  bool header = !extension.empty() && (extension[0] == 'h' || extension[0] == 'H');
  try {
    add_named_entry(name, 0, 0, header ? G.header_file_list : G.source_file_list, false);
  } catch (const std::bad_alloc&) {
    print(G, "  Memory Error: %s\n", strerror(ENOMEM));
  }
}

bool is_directory(const std::string& name) {
  struct stat info;
  return stat(name.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// A directory named without -r is left out; the user is told how to walk it.
void hint_directory(const std::string& name) {
  fprintf(stderr, "kdl: %s is a directory; use -r ext,ext %s\n", name.c_str(), name.c_str());
}

void add_command_line_names(int first_file, GlobalData& G) {
  for (int i = first_file; i < G.arg_count; ++i) {
    std::string name = G.arg_vector[i];
    if (name != G.output_file_name && is_directory(name)) hint_directory(name);
    if (!has_dot(name)) continue;
    if (is_source_name(name, G)) {
      add_to_group(name, G);
    } else if (name != G.output_file_name) {
      report_invalid_type(name, G);
    }
  }
}

// ---------------------------------------------------------------------------
// The directory walk.

// One walk: its extension list and case rule, and the directories being
// listed, so that a directory reached again below itself (through a bind
// mount, say) is not walked round and round.
struct Walk {
  GlobalData& G;
  std::string extensions;
  bool ignore_case;
  std::vector<std::pair<dev_t, ino_t>> open_directories;
};

struct DirectoryEntry {
  std::string name;
  unsigned char type;
};

enum class EntryKind { kFile, kDirectory, kOther };

std::string join_path(const std::string& directory, const std::string& name) {
  if (!directory.empty() && directory.back() == '/') return directory + name;
  return directory + "/" + name;
}

// A directory counts only as itself, never through a symbolic link; a file
// may be reached through one. Devices, pipes and sockets are left out, as
// reading them could block the run.
EntryKind kind_of(const std::string& path, unsigned char type) {
  if (type == DT_DIR) return EntryKind::kDirectory;
  if (type == DT_REG) return EntryKind::kFile;
  struct stat info;
  if (lstat(path.c_str(), &info) != 0) return EntryKind::kOther;
  if (S_ISDIR(info.st_mode)) return EntryKind::kDirectory;
  if (S_ISLNK(info.st_mode) && stat(path.c_str(), &info) != 0) return EntryKind::kOther;
  return S_ISREG(info.st_mode) ? EntryKind::kFile : EntryKind::kOther;
}

// A directory can be entered when it may be searched; it is listed only
// when it may also be read.
bool can_enter(const std::string& path) {
  struct stat info;
  return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode) && access(path.c_str(), X_OK) == 0;
}

// The entries are read in full before any of them is walked, so that a deep
// tree holds one open directory at a time.
bool list_directory(const std::string& path, std::vector<DirectoryEntry>& entries) {
  DIR* directory = opendir(path.c_str());
  if (directory == nullptr) return false;
  while (const dirent* entry = readdir(directory))
    entries.push_back({entry->d_name, entry->d_type});
  closedir(directory);
  return true;
}

void add_found_file(const DirectoryEntry& entry, const std::string& path, Walk& walk) {
  if (!has_dot(entry.name)) return;
  if (extension_in_list(extension_of(entry.name), walk.extensions, kWalkSeparators,
                        walk.ignore_case)) {
    add_to_group(path, walk.G);
  }
}

int walk_listed_directory(const std::string& path, const std::string& shown_name, Walk& walk);

// Walks a directory met during the walk, unless it cannot be entered or is
// already being walked further up.
void descend(const std::string& path, const std::string& name, Walk& walk) {
  struct stat info;
  if (!can_enter(path) || lstat(path.c_str(), &info) != 0) return;
  std::pair<dev_t, ino_t> identity(info.st_dev, info.st_ino);
  auto& open = walk.open_directories;
  if (std::find(open.begin(), open.end(), identity) != open.end()) return;
  open.push_back(identity);
  walk_listed_directory(path, name, walk);
  open.pop_back();
}

// Adds the matching files of the directory at the absolute `path` and, unless
// -Rd, of the directories below it. `shown_name` is the name the directory
// was reached by, for the error message.
int walk_listed_directory(const std::string& path, const std::string& shown_name, Walk& walk) {
  std::vector<DirectoryEntry> entries;
  if (!list_directory(path, entries)) {
    const char* why = strerror(errno);
    print(walk.G, "  Open Dir Error: %s : %s\n", why, report_text(shown_name, walk.G).c_str());
    return 0;
  }
  for (const DirectoryEntry& entry : entries) {
    if (entry.name == "." || entry.name == "..") continue;
    std::string entry_path = join_path(path, entry.name);
    switch (kind_of(entry_path, entry.type)) {
      case EntryKind::kFile:
        add_found_file(entry, entry_path, walk);
        break;
      case EntryKind::kDirectory:
        if (!walk.G.opt.no_descent) descend(entry_path, entry.name, walk);
        break;
      case EntryKind::kOther:
        break;
    }
  }
  return 1;
}

// ---------------------------------------------------------------------------
// Workspace and project files, turned into the listing file.

// The extension list is the last command-line word, unless that word is the
// workspace or project file itself.
std::string listing_extensions(const std::string& name, const GlobalData& G) {
  const char* last = G.arg_vector[G.arg_count - 1];
  return name == last ? G.cfg.source_extensions : std::string(last);
}

FILE* create_listing(GlobalData& G) {
  FILE* listing = fopen(kListingFile, "wb");
  if (listing == nullptr) {
    int error = errno;
    print(G, "\n  Error: Failed to create the listing file:\n         %s\n         %s\n\n",
          kListingFile, strerror(error));
    errno = error;
  }
  return listing;
}

int report_unopened_workspace(const std::string& name, GlobalData& G) {
  int error = errno;
  print(G, "\n  Error: Failed to open the workspace file:\n         %s\n         %s\n\n",
        report_text(name, G).c_str(), strerror(error));
  return error;
}

// The source block of a project file being read.
struct ProjectSource {
  bool inside = false;
  bool excluded = false;
  std::string name;
};

// Writes the listing line of a finished source block whose extension is in
// the list; returns the number of lines written.
int list_project_source(const ProjectSource& source, const std::string& project_directory,
                        const std::string& extensions, FILE* listing) {
  if (source.excluded || !has_dot(source.name)) return 0;
  if (!extension_in_list(extension_of(source.name), extensions, kProjectSeparators, false)) {
    return 0;
  }
  // Sources outside the project's tree keep their relative path; the others
  // are taken from the project's own directory.
  std::string line =
      starts_with(source.name, "..")
          ? source.name
          : project_directory + source.name.substr(after_last_separator(source.name));
  fprintf(listing, "%s\n", line.c_str());
  return 1;
}

// The text of a "#" line after the '#', without its line end.
std::string directive_text(const Tokens& tokens) {
  std::string text = tokens.rest();
  return text.substr(0, text.find_first_of("\r\n"));
}

// Writes the sources of a project file into `listing`; returns how many, or
// the error number when the project cannot be opened.
int read_project(const std::string& project_path, const std::string& extensions, FILE* listing,
                 GlobalData& G) {
  size_t name_start = after_last_separator(project_path);
  std::string directory = name_start > 0 ? project_path.substr(0, name_start) : "./";
  FILE* project = open_list_file(project_path, G);
  if (project == nullptr) return report_unopened_workspace(project_path, G);
  ProjectSource source;
  int count = 0;
  char line[kLineCapacity];
  while (fgets(line, sizeof line, project) != nullptr) {
    Tokens tokens(line);
    std::string word;
    if (!tokens.next(" \t\n\r=", word)) continue;
    if (word == "#") {
      std::string text = directive_text(tokens);
      if (starts_with(text, "Begin Source File")) {
        source.inside = true;
      } else if (starts_with(text, "End Source File")) {
        count += list_project_source(source, directory, extensions, listing);
        source = ProjectSource();
      } else if (source.inside && starts_with(text, "PROP Exclude_From_Build 1")) {
        source.excluded = true;
      }
    } else if (word == "SOURCE" && source.inside) {
      if (!tokens.next(" \t\r\n", source.name)) source.name.clear();
    }
  }
  fclose(project);
  return count;
}

// Reads every project named by a workspace file into the listing file;
// returns the number of files listed, or an error number.
int read_workspace(const std::string& name, GlobalData& G) {
  FILE* workspace = open_list_file(name, G);
  if (workspace == nullptr) return report_unopened_workspace(name, G);
  FILE* listing = create_listing(G);
  if (listing == nullptr) {
    int error = errno;
    fclose(workspace);
    return error;
  }
  std::string extensions = listing_extensions(name, G);
  int count = 0;
  char line[kLineCapacity];
  while (fgets(line, sizeof line, workspace) != nullptr) {
    Tokens tokens(line);
    std::string word, project_name, project_path;
    if (tokens.next(" :\t\n\r", word) && word == "Project" &&
        tokens.next(" =\"\t\n\r", project_name) && tokens.next(" =\t\n\r", project_path)) {
      count += read_project(project_path, extensions, listing, G);
    }
  }
  fclose(workspace);
  fclose(listing);
  return count;
}

// A project file given to -F on its own.
int read_project_file(const std::string& name, GlobalData& G) {
  FILE* listing = create_listing(G);
  if (listing == nullptr) return errno;
  int count = read_project(name, listing_extensions(name, G), listing, G);
  fclose(listing);
  return count;
}

// A workspace or project given to -F is replaced by the listing written from
// it; false when that listing cannot be read back.
bool replace_workspace_by_listing(GlobalData& G) {
  std::string extension = extension_of(G.file_set_arg);
  int result = 0;
  if (extension == "dsw") {
    result = read_workspace(G.file_set_arg, G);
  } else if (extension == "dsp") {
    result = read_project_file(G.file_set_arg, G);
  }
  if (result == 0) return true;  // nothing listed: the file is read as a plain list
  G.file_set_arg = kListingFile;
  if (G.file_list_stream != nullptr) fclose(G.file_list_stream);
  G.file_list_stream = open_list_file(kListingFile, G);
  if (G.file_list_stream != nullptr) return true;
  print(G, "\n  Error: Cannot open the input file list: %s\n         for read, %s\n\n",
        kListingFile, strerror(errno));
  return false;
}

// ---------------------------------------------------------------------------
// The -F file list.

// Reads the next line as the analysis loop does (at most 1023 bytes at a
// time); false at the end, where a last line without a line end that starts
// with a control character is dropped.
bool read_list_line(FILE* stream, char (&line)[kLineCapacity]) {
  if (feof(stream)) return false;
  line[0] = '\0';
  if (fgets(line, sizeof line, stream) == nullptr) return false;
  return !(feof(stream) && static_cast<unsigned char>(line[0]) < 12);
}

std::string trimmed_line(const char* text) {
  while (*text == ' ' || *text == '\t')
    ++text;
  size_t end = strlen(text);
  while (end > 0 && strchr(" \t\r\n", text[end - 1]) != nullptr)
    --end;
  return std::string(text, end);
}

// A directory line: "-r ext,ext directory" walks the tree, any other first
// field ("-n") the one directory. The directory runs to the line end and may
// hold blanks.
void walk_list_directory(const std::string& line, GlobalData& G) {
  Tokens tokens(line);
  std::string mode, extensions, directory;
  if (tokens.next(" \t", mode) && tokens.next(" \t", extensions)) directory = tokens.rest();
  if (directory.empty()) {
    print(G,
          "\n  Error: Malformed directory entry line in file.\n"
          "         Format: -r c,h,cpp d:\\proj\\src\n"
          "         Read  : %s\n\n",
          report_text(line, G).c_str());
    return;
  }
  G.opt.no_descent = (mode == "-r" || mode == "-R") ? 0 : 1;
  walk_directory(directory, extensions, G);
}

void take_list_line(const std::string& line, GlobalData& G) {
  if (!line.empty() && line[0] == '-') {
    walk_list_directory(line, G);
  } else if (has_dot(line)) {
    if (is_source_name(line, G)) {
      add_to_group(line, G);
    } else {
      report_invalid_type(line, G);
    }
  }
}

// Returns false when a workspace's listing could not be read back.
bool read_file_list(GlobalData& G) {
  if (!replace_workspace_by_listing(G)) return false;
  if (G.file_list_stream == nullptr) return true;
  char line[kLineCapacity];
  while (read_list_line(G.file_list_stream, line))
    take_list_line(trimmed_line(line), G);
  fclose(G.file_list_stream);
  G.file_list_stream = nullptr;
  return true;
}

// ---------------------------------------------------------------------------

void list_files_and_exit(GlobalData& G, ProcessTimer& timer) {
  print(G, G.opt.no_name_sort ? "\n  Not Sorted\n" : "\n  Sorted By File Name and Type\n");
  print(G, "  Files To Process: %d\n\n", static_cast<int>(G.file_list.size()));
  for (const std::string& name : G.file_list)
    print(G, "%s\n", report_text(name, G).c_str());
  print(G, "\n");
  print_benchmark(G, timer, 0, 0);
  print(G, "  %s%s\n\n", kUnderscores36, kUnderscores36);
  end_program(G, 0);
}

}  // namespace

bool allowed_extension(const std::string& extension, const std::string& list, bool ignore_case) {
  return extension_in_list(extension, list, kNameSeparators, ignore_case);
}

bool is_source_name(const std::string& name, const GlobalData& G) {
  return allowed_extension(extension_of(name), G.cfg.source_extensions,
                           G.cfg.case_sensitive_names != 0);
}

FILE* open_list_file(const std::string& name, GlobalData& G) {
  FILE* stream = fopen(name.c_str(), "rb");
  if (stream != nullptr) G.input_file_ids.push_back(identify_open_file(fileno(stream)));
  return stream;
}

int walk_directory(const std::string& start, const std::string& extensions, GlobalData& G) {
  // The one change of directory: later relative names are found from the
  // start directory. Below it, paths are built rather than entered.
  if (chdir(start.c_str()) != 0) {
    fprintf(stderr, "kdl: cannot walk the directory %s: %s\n", start.c_str(), strerror(errno));
    return 1;
  }
  std::string start_path = current_directory();
  if (start_path.empty()) return 1;
  struct stat info;
  if (stat(start_path.c_str(), &info) != 0) return 1;
  Walk walk{G, extensions, G.cfg.case_sensitive_names == 0, {{info.st_dev, info.st_ino}}};
  return walk_listed_directory(start_path, start, walk);
}

int build_file_list(int first_file, GlobalData& G) {
  ProcessTimer timer;
  if (G.opt.benchmark) timer.start();
  if (G.opt.recurse_dirs) {
    walk_directory(G.arg_vector[G.arg_count - 1], G.file_set_arg, G);
  } else if (G.opt.file_list_mode) {
    if (!read_file_list(G)) return 0;
  } else {
    add_command_line_names(first_file, G);
  }
  if (!G.opt.no_name_sort) {
    G.header_file_list.resort(SortKey::kName);
    G.source_file_list.resort(SortKey::kName);
  }
  G.file_list.clear();
  for (NamedList* group : {&G.header_file_list, &G.source_file_list}) {
    for (const auto& entry : group->records())
      G.file_list.push_back(entry->name);
  }
  if (G.opt.list_files_only) list_files_and_exit(G, timer);
  return static_cast<int>(G.file_list.size());
}

}  // namespace kdl
