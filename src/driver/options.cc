/*
 * Turns the command line into switches, settings and file names in GlobalData, and holds the
 * common way out of the program. parse_options asks next_option for one option at a time and hands
 * each to apply_option, which acts on it at once, so options take effect from left to right and
 * some end the run on the spot. OptionReader carries the position between calls. When the options
 * are done, the words are walked a second time to count the file arguments. Errors, help and usage
 * all leave through end_program, which settles the report before exiting.
 */
#include "driver/options.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "config/config_export.h"
#include "config/config_file.h"
#include "driver/global_data.h"
#include "driver/help_texts.h"
#include "driver/report_file.h"
#include "report/framing.h"
#include "report/output.h"
#include "report/report_stream.h"
#include "report/results.h"
#include "work/differential.h"

namespace kdl {

namespace {

// A colon after a letter means that the option takes an argument. A letter added here also needs a
// case in apply_option, or it ends as an invalid switch.
constexpr const char* kOptionString = "AabB:CcD:dE:eF:fHhik:L:lM:mN:nO:oP:pqR:r:S:sT:vWwx:y";

/// A long option: "--name", "--name=argument" or "--name argument".
struct LongOption {
  // The name without its two leading dashes.
  const char* name;
  int code;  ///< what next_option returns for it
  bool takes_argument;
};

// --help shares the code of -h and so runs the same case. The other codes must differ from the
// option letters, since all are cases of one switch.
const LongOption kLongOptions[] = {
    {"help", 'h', false},
    {"version", kVersionOption, false},
    {"json", kJsonOption, true},
    {"sarif", kSarifOption, true},
};

// Compares whole names, so an abbreviation such as "--vers" is not found.
const LongOption* find_long_option(std::string_view name) {
  for (const LongOption& option : kLongOptions) {
    if (name == option.name) return &option;
  }
  return nullptr;
}

// Reads the long option `word` ("--" and its name); its argument is the
// text after '=' or else the next word.
int read_long_option(OptionReader& r, int argc, char** argv, const char* word) {
  std::string_view text(word + 2);
  // For "--json=out.json", `equals` is 4, the name is "json" and the argument starts at word + 7.
  // Without '=' the value is npos and substr takes the whole text.
  size_t equals = text.find('=');
  const LongOption* option = find_long_option(text.substr(0, equals));
  // An option that takes no argument is refused when one is attached, as in "--help=x".
  if (option == nullptr || (!option->takes_argument && equals != std::string_view::npos)) {
    return '?';
  }
  if (option->takes_argument) {
    if (equals != std::string_view::npos) {
      r.argument = word + 2 + equals + 1;
    } else if (r.index < argc) {
      // The next word is taken whatever it looks like: in "--json -h" the file name is "-h".
      r.argument = argv[r.index++];
    } else {
      r.argument = "";
    }
    // One test covers a word that is not there, "--json=" with nothing after it, and an empty next
    // word.
    if (r.argument[0] == '\0') {
      r.missing_argument = true;
      return '?';
    }
  }
  return option->code;
}

// A number argument read as atoi reads it, but held within ±1,000,000
// rather than overflowing; each option then keeps it in its own range.
int number_argument(const char* arg) {
  // strtol returns the nearest long on overflow, so the clamp still sees a value with the right
  // sign. Text without a leading number gives 0.
  constexpr long kLimit = 1000000;
  return static_cast<int>(std::clamp(strtol(arg, nullptr, 10), -kLimit, kLimit));
}

// A value outside the range becomes the nearer bound rather than an error: with a low bound of 20,
// "5" gives 20.
int number_in(const char* arg, NumberRange range) {
  return std::clamp(number_argument(arg), range.low, range.high);
}

// Text arguments are stored with at most 1023 characters.
std::string bounded(const char* text) {
  return std::string(text, strnlen(text, kLineCapacity - 1));
}

// Records that a report was asked for. Options that only change layout or input, such as -H, -p,
// -F and -R, do not call it.
void report_option(Options& o) {
  o.rpt_any = 1;
}

constexpr const char* kInvalidSwitch =
    "\n  Error: command line parse error\n         Invalid Switch\n";

// Being noreturn, it lets callers use it as the last statement of a branch without a break or
// return.
[[noreturn]] void option_error(GlobalData& G, const char* message) {
  print(G, "%s", message);
  end_program(G, 1);
}

// A file name argument is refused rather than cut when it is longer than
// the 1023 characters a name may have: a cut name would be another file.
std::string file_name_argument(GlobalData& G, const char* option, const char* arg) {
  // A name of 1023 characters passes and one of 1024 is refused, which leaves room for a
  // terminating NUL.
  if (strlen(arg) < static_cast<size_t>(kLineCapacity)) return arg;
  fprintf(stderr, "kdl: the file name after %s is longer than %d bytes\n", option,
          kLineCapacity - 1);
  option_error(G, kInvalidSwitch);
}

// Looks at one letter per option, so "-Dtu" handles tabs only. Repeated options add up: "-Dt -Du"
// sets both switches.
void apply_decharacter(GlobalData& G, char letter) {
  Options& o = G.opt;
  o.decharacter = 1;
  report_option(o);
  switch (letter) {
    case 't':
      o.decharacter_tabs = 1;
      break;
    case 'u':
      o.decharacter_unix = 1;
      break;
    case 'd':
      o.decharacter_dos = 1;
      break;
    default:
      option_error(G, "\n  Error: Invalid or missing parameter for -D option\n");
  }
}

// Both kinds can be asked for by giving the option twice, since neither branch clears the other's
// switch.
void apply_extraction(GlobalData& G, char letter) {
  Options& o = G.opt;
  if (letter == 's') {
    o.extract_mode = o.extract_strings = 1;
  } else if (letter == 'c') {
    o.extract_mode = o.extract_comments = 1;
  } else {
    option_error(G, "\n  Error: invalid parameter for -E option\n");
  }
  report_option(o);
}

// Asking for a style also turns the notices themselves on, so -n is not needed beside -N.
void apply_notice_style(GlobalData& G, char letter) {
  Options& o = G.opt;
  o.rpt_notices = 1;
  report_option(o);
  if (letter == 's') {
    o.notice_style_single = 1;
  } else if (letter == 'v') {
    o.notice_style_vs = 1;
  } else {
    option_error(G, "\n  Error: Invalid or missing parameter for -N option\n");
  }
}

// These switches change how files are found and ordered, so unlike its neighbours this does not
// mark a report as requested.
void apply_reading(GlobalData& G, char letter) {
  Options& o = G.opt;
  switch (letter) {
    case 'L':
      o.list_files_only = 1;
      break;
    case 'd':
      o.no_descent = 1;
      break;
    case 'N':
      o.no_name_sort = 1;
      break;
    default:
      option_error(G, "\n  Error: Invalid parameter for -R option\n");
  }
}

// Any letter first turns on the class, function, complexity and notice reports together with
// totals_only; the letter then adds its own switches to that common set.
void apply_totals(GlobalData& G, char letter) {
  Options& o = G.opt;
  o.totals_only = o.rpt_classes = o.rpt_functions = o.rpt_complexity = o.rpt_notices = 1;
  report_option(o);
  switch (letter) {
    case 'a':
      o.total_all = 1;
      break;
    case 'f':
      o.total_functions = 1;
      break;
    case 'o':
      o.total_objects = 1;
      break;
    case 'i':
      o.rpt_inheritance = 1;
      break;
    case 'p':
      o.notice_listing = o.rpt_inheritance = o.total_profile = 1;
      break;
    case 'q':
      // A style chosen earlier with -Nv is kept; otherwise the single-line switch is the default.
      if (!o.notice_style_vs) o.notice_style_single = 1;
      o.rpt_inheritance = o.notice_listing = o.total_notice_list = 1;
      break;
    case 'n':
      o.notice_listing = o.notice_listing_by_file = 1;
      break;
    case 's':
      o.total_loc_summary = 1;
      break;
    case 'N':
      o.no_file_names = 1;
      break;
    case 'L':
      o.summaries_only = 1;
      break;
    default:
      option_error(G, "\n  Error: Invalid or missing parameter for -T option\n");
  }
}

// Catches a directory or wild card given where the extension list belongs, as in "-r ./src" or "-r
// *.c". Only the first character is tested. Returning at all means the list was accepted.
void check_extension_list(GlobalData& G, const char* list) {
  char first = list[0];
  if (first != '*' && first != '.' && first != ' ' && first != '/' && first != '\\') return;
  const char* p = G.program_path.c_str();
  print(G,
        "\n  Error: In the specified parameter: -r\n"
        "         For the recursive descent option -r,\n"
        "         Specify the file extensions separated by commas.\n"
        "         The specified directory must be the last parameter.\n\n"
        "              %s <options> -r <ext,ext> <directory>\n"
        "              %s -fvac -r c,h,cc,hh ./\n"
        "              %s -r c,h /project/srcs\n\n",
        p, p, p);
  end_program(G, 1);
}

// Work-file options also run function metrics when the work files carry
// the cyclomatic complexity.
void apply_work_files(GlobalData& G, bool differential) {
  Options& o = G.opt;
  o.work_file_mode = 1;
  // Of -W and -w the later one decides, because this switch is overwritten while work_file_mode
  // stays on.
  o.work_differential = differential ? 1 : 0;
  if (G.cfg.cyclo_in_work_files) {
    o.rpt_complexity = o.rpt_functions = 1;
    report_option(o);
  }
}

// Applies one option immediately. Cases without a break end in a call that does not return, so
// they do not run into the next case. `arg` is meaningful only for options that take an argument.
void apply_option(GlobalData& G, int letter, const char* arg) {
  Options& o = G.opt;
  Settings& c = G.cfg;
  switch (letter) {
    case 'A':
      o.csv_output = o.csv_totals = o.totals_only = o.no_file_names = 1;
      o.rpt_classes = o.rpt_notices = o.rpt_functions = o.rpt_complexity = 1;
      report_option(o);
      break;
    case 'a':
      o.rpt_memory = 1;
      report_option(o);
      break;
    case 'b':
      o.benchmark = 1;
      break;
    case 'B':
      c.print_top_margin = number_in(arg, kPrintMarginRange);
      break;
    case 'C':
      // Sets extract_comments but not extract_mode, which is what separates this from "-Ec".
      o.rpt_comment_doc = o.extract_comments = o.rpt_functions = o.rpt_template = 1;
      report_option(o);
      break;
    case 'c':
      o.rpt_complexity = o.rpt_functions = 1;
      report_option(o);
      break;
    case 'D':
      apply_decharacter(G, arg[0]);
      break;
    case 'd':
      o.rpt_determine = 1;
      report_option(o);
      break;
    case 'E':
      apply_extraction(G, arg[0]);
      break;
    case 'e':
      o.rpt_estimation = o.rpt_functions = 1;
      report_option(o);
      break;
    case 'F':
      o.file_list_mode = 1;
      // -F and -r share file_set_arg and switch each other off, so the last one given wins.
      o.recurse_dirs = 0;
      G.file_set_arg = file_name_argument(G, "-F", arg);
      break;
    case 'f':
      o.rpt_functions = 1;
      report_option(o);
      // Depends on csv_output having been set already: "-A -f" asks for function and file rows,
      // "-f -A" does not.
      if (o.csv_output) o.csv_function_rows = o.csv_file_rows = 1;
      break;
    case 'H':
      o.html = 1;
      break;
    case 'h':
      print_help(G);
    case kVersionOption:
      print_version(G);
    case 'i':
      o.rpt_classes = o.rpt_inheritance = 1;
      report_option(o);
      break;
    case 'k': {
      int key = number_argument(arg);
      // "-k 7" prints the message and sorts by key 1. Text without a number reads as 0, which is
      // accepted.
      if (key < 0 || key > 5) {
        print(G, "  Error: %d invalid sort key value.\n         Defaulting to name sort\n", key);
        key = 1;
      }
      o.sort_key = key;
      break;
    }
    case 'L':
      // Uses its own lower bound of 20 and takes only the upper one from the shared range.
      c.print_line_length = number_in(arg, {20, kPrintLineLengthRange.high});
      break;
    case 'l':
      o.rpt_function_names = 1;
      report_option(o);
      break;
    case 'M':
      c.print_left_margin = number_in(arg, kPrintMarginRange);
      break;
    case 'm':
      o.rpt_macros = 1;
      report_option(o);
      break;
    case 'N':
      apply_notice_style(G, arg[0]);
      break;
    case 'n':
      o.rpt_notices = 1;
      report_option(o);
      break;
    case 'O':
      name_report_file(file_name_argument(G, "-O", arg).c_str(), G);
      break;
    case 'o':
      o.rpt_classes = 1;
      report_option(o);
      break;
    case 'P':
      // Not held to a page range, because a negative length has a meaning: "-P -1" turns page
      // breaks off.
      c.print_page_length = number_argument(arg);
      if (c.print_page_length < 0) c.no_page_breaks = 1;
      break;
    case 'p':
      o.print_listing = 1;
      break;
    case 'q':
      print(G, "\n  The query setup mode is now supported in the %s file.\n", kConfigFileName);
      end_program(G, 1);
    case 'R':
      apply_reading(G, arg[0]);
      break;
    case 'r':
      // Has to come before the list is stored, as a refused list ends the program here.
      check_extension_list(G, arg);
      o.recurse_dirs = 1;
      o.file_list_mode = 0;
      // Unlike a file name, an overlong list is cut rather than refused.
      G.file_set_arg = bounded(arg);
      break;
    case 'S':
      c.page_header = bounded(arg);
      break;
    case 's':
      o.rpt_summary = 1;
      if (o.csv_output) o.csv_file_rows = 1;
      break;
    case 'T':
      apply_totals(G, arg[0]);
      break;
    case 'v':
      o.rpt_verbose = 1;
      report_option(o);
      break;
    case 'W':
      apply_work_files(G, true);
      break;
    case 'w':
      apply_work_files(G, false);
      break;
    case 'x': {
      std::string ancestor = file_name_argument(G, "-x", arg);
      // The second file is the last word of the command line, not the word after the ancestor. The
      // comparison runs right here, so options after -x have no effect.
      std::string latest = G.arg_vector[G.arg_count - 1];
      note_input_file(ancestor, G);
      note_input_file(latest, G);
      print_work_differential(ancestor, latest, G, true);
      end_program(G, 0);
    }
    case 'y':
      // The template goes to the report stream, so an -O given earlier applies to it.
      write_config_template(G.report, G);
      end_program(G, 0);
    case kJsonOption:
      // Only the path is kept at this point; nothing is written while options are being read.
      G.results.json_path = file_name_argument(G, "--json", arg);
      break;
    case kSarifOption:
      G.results.sarif_path = file_name_argument(G, "--sarif", arg);
      break;
    default:
      option_error(G, kInvalidSwitch);
  }
}

// An unknown letter or a missing argument: the offending word is named on
// standard error before the usual message.
[[noreturn]] void invalid_switch(GlobalData& G, const OptionReader& reader) {
  // Names the whole word, not the single letter: a bad z in "-fz" is shown as "-fz".
  const char* word = reader.word != nullptr ? reader.word : "";
  if (reader.missing_argument) {
    fprintf(stderr, "kdl: Invalid Switch: %s (its argument is missing)\n", word);
  } else {
    fprintf(stderr, "kdl: Invalid Switch: %s\n", word);
  }
  option_error(G, kInvalidSwitch);
}

const char* program_file_name(const GlobalData& G) {
  size_t cut = last_separator(G.program_path);
  return G.program_path.c_str() + (cut == std::string::npos ? 0 : cut + 1);
}

}  // namespace

// Returns the next option's letter or code, '?' for an error, or -1 when the options are over.
// `group` stays on the letter last read, so "-fvac" gives f, v, a and c in four calls before the
// next word is fetched. An argument may be attached or separate: "-B5" and "-B 5" both yield "5".
int next_option(OptionReader& r, int argc, char** argv, const char* option_string) {
  char letter = '\0';
  if (r.group != nullptr && *++r.group != '\0') {
    letter = *r.group;
  } else {
    r.group = nullptr;
    if (r.index >= argc) return -1;
    const char* word = argv[r.index++];
    r.word = word;
    if (word[0] != '-') {  // a word starting with '/' is a path on this platform
      // Steps back so that `index` still points at the file word. After "-" or "--" it stays past
      // that word instead.
      r.index--;
      return -1;
    }
    if (strcmp(word, "-") == 0 || strcmp(word, "--") == 0) return -1;
    r.missing_argument = false;
    if (word[1] == '-') return read_long_option(r, argc, argv, word);
    r.group = word + 1;
    letter = *r.group;
  }
  r.missing_argument = false;
  // The colon is a marker in the option string, and strchr would find it like a letter.
  if (letter == ':') return '?';
  const char* entry = letter != '\0' ? strchr(option_string, letter) : nullptr;
  if (entry == nullptr) {
    // Gives up the rest of the word, so a further call would start with a new one.
    r.group = nullptr;
    return '?';
  }
  if (entry[1] == ':') {
    if (r.group[1] != '\0') {
      r.argument = r.group + 1;
    } else if (r.index < argc) {
      // Taken even when it starts with a dash, which is how "-P -1" gets its negative number.
      r.argument = argv[r.index++];
    } else {
      r.group = nullptr;
      r.missing_argument = true;
      return '?';
    }
    // The argument used up the word, so the next call must not read its characters as options.
    r.group = nullptr;
  }
  return letter;
}

// Returns the index after this word, counting two words for a long option with a separate
// argument: "--json out.json" at 1 gives 3, "--json=out.json" gives 2. The caller keeps
// `options_ended` between calls, so after "--" a word such as "--json" counts as one.
int step_option_word(char** argv, int index, bool& options_ended) {
  const char* word = argv[index];
  if (strcmp(word, "-") == 0 || strcmp(word, "--") == 0) options_ended = true;
  if (options_ended || word[1] != '-' || strchr(word, '=') != nullptr) return index + 1;
  const LongOption* option = find_long_option(word + 2);
  return index + (option != nullptr && option->takes_argument ? 2 : 1);
}

int first_file_word(int argc, char** argv) {
  int index = 1;
  bool options_ended = false;
  while (index < argc && argv[index][0] == '-')
    index = step_option_word(argv, index, options_ended);
  // A trailing "--json" makes the step pass the end by one, so the result is held at argc.
  return index < argc ? index : argc;
}

// Returns only when there is at least one file argument; otherwise the usage text or an error ends
// the program. G must already hold the settings, because options overwrite some of them and -w
// reads one.
void parse_options(int argc, char** argv, GlobalData& G) {
  if (argc < 2) print_usage(G);
  OptionReader reader;
  for (int letter; (letter = next_option(reader, argc, argv, kOptionString)) != -1;) {
    if (letter == '?') invalid_switch(G, reader);
    apply_option(G, letter, reader.argument);
  }
  G.opt.file_arg_count = argc - first_file_word(argc, argv);
  G.opt.rpt_summary = 1;
  if (G.opt.file_arg_count < 1) print_usage(G);
  G.opt.files_given = 1;
  // Function metrics replace the plain name list. Deciding this after the loop makes "-l -f" and
  // "-f -l" equal.
  if (G.opt.rpt_functions) G.opt.rpt_function_names = 0;
}

// Drops the unfinished work file and result documents before the report is completed, so an early
// end does not go through their normal completion. The process exits with what finish_report
// returns for `status`. std::exit does not destroy the callers' local objects, so nothing may rely
// on their destructors.
void end_program(GlobalData& G, int status) {
  G.work.work_file_stream.abandon();
  abandon_result_documents(G);
  check_report_file(G);
  open_report_file(G);
  std::exit(finish_report(G, status));
}

// The report has to be discarded first, since end_program goes on to open and finish it.
void refuse_run(GlobalData& G) {
  discard_report(G);
  end_program(G, 1);
}

// Only a user at a terminal is waited for; a script or a pipe goes on at once.
void pause_run(GlobalData& G) {
  if (!isatty(STDIN_FILENO)) return;
  if (report_to_stdout(G)) {
    print(G, "\n  Press Any Key\n");
    // Without the flush the prompt could stay in the buffer while the program already waits.
    fflush(G.report);
    char answer[kLineCapacity];
    // Reads a line, so the wait ends with Enter or at the end of input.
    if (fgets(answer, sizeof answer, stdin) == nullptr) answer[0] = '\0';
  } else {
    print(G, "\n  Waiting (%d) seconds ...\n", 10);
    fflush(G.report);
    sleep(10);
  }
}

// Shown when there are no arguments or no file words. It ends the program with status 1, so
// callers do not continue after it.
void print_usage(GlobalData& G) {
  static const char* const kLines[] = {
      "          Frequently used options, or -h for more options",
      "          c Complexity, cyclomatic and interface",
      "          f Function names and LOC per function",
      "          H HTML output mode for brontal",
      "          h Help (More Options)",
      "          n Notices for code quality & common errors",
      "          o Object class analysis mode",
      "          p Printable format for source code",
      "          filename or *.c *.h ../src/*.c etc.",
  };
  print_report_header(G.report, G);
  print(G, "  Syntax: %s <-option -option parameter> filename or wild cards\n",
        program_file_name(G));
  for (const char* line : kLines)
    print(G, "%s\n", line);
  pause_run(G);
  end_program(G, 1);
}

}  // namespace kdl
