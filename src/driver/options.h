// The command line: the option reader and the option table.
#pragma once

namespace kdl {

struct GlobalData;

/// The option reader's cursor, kept for one parse.
struct OptionReader {
  int index = 1;                ///< next word to read
  const char* group = nullptr;  ///< rest of a word of grouped letters
  const char* argument = nullptr;
  const char* word = nullptr;     ///< the word the last letter came from
  bool missing_argument = false;  ///< the last '?' was a letter without its argument
};

/// What the option reader returns for the long options without a letter
/// ("--help" reads as -h).
constexpr int kVersionOption = 0x100;
constexpr int kJsonOption = 0x101;
constexpr int kSarifOption = 0x102;

/// The next option letter, '?' for an unknown letter or a missing argument,
/// or -1 when the options end.
int next_option(OptionReader& reader, int argc, char** argv, const char* option_string);

/// The index of the word after the option word at `index`, stepping over
/// the argument of a long option that takes the next word. Once a "-" or
/// "--" has ended the options (`options_ended`), every word is one word.
int step_option_word(char** argv, int index, bool& options_ended);

/// The index of the first file argument: the first word after the options
/// (and their arguments), or `argc` when there is none.
int first_file_word(int argc, char** argv);

/// Applies every option; returns only when the run is to go on (the usage
/// screen, errors and the options that act at once end the program).
void parse_options(int argc, char** argv, GlobalData& G);

/// Ends the program with `status` after writing out the report stream (255
/// when a write failed).
[[noreturn]] void end_program(GlobalData& G, int status);

/// Ends a run that must write nothing, with status 1: the report held so far
/// is dropped, so neither standard output nor the -O file gets a byte.
[[noreturn]] void refuse_run(GlobalData& G);

/// Waits for the user (standard output) or for ten seconds (a report file),
/// only when standard input is a terminal.
void pause_run(GlobalData& G);

/// The usage screen of a run without file arguments.
[[noreturn]] void print_usage(GlobalData& G);

}  // namespace kdl
