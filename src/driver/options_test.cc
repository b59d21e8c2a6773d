/*
 * Checks how command lines turn into settings, at two levels. The OptionReader tests call
 * next_option over a hand-built word array and look at the letters returned and at the cursor left
 * behind. The ParseOptions tests build a Parsed, which runs parse_options on a fresh GlobalData
 * whose report goes to memory, so both the resulting fields and the printed text can be compared.
 * Command lines that end the program run under EXPECT_EXIT, in a child process, because
 * parse_options does not return for them.
 */
#include "driver/options.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "driver/global_data.h"

namespace kdl {
namespace {

// Parses a command line ("kdl" plus `words`) into a fresh record whose
// settings `configure` may change first, as the configuration file would.
class Parsed {
 public:
  explicit Parsed(std::vector<std::string> words, void (*configure)(Settings&) = nullptr)
      : G_(new GlobalData), words_(std::move(words)) {
    // Defaults come first, then `configure`, then the parse: a later step may override an earlier
    // one, and options such as -w read settings that `configure` changed.
    set_defaults(*G_);
    if (configure != nullptr) configure(G_->cfg);
    G_->report = open_memstream(&output_, &size_);
    // The program name goes in before any pointer is taken, since inserting moves the strings and
    // would leave earlier data() pointers dangling.
    words_.insert(words_.begin(), "kdl");
    for (std::string& w : words_)
      argv_.push_back(w.data());
    // Ends the array with a null pointer, as main's argv does; the count passed below leaves it
    // out.
    argv_.push_back(nullptr);
    parse_options(static_cast<int>(words_.size()), argv_.data(), *G_);
  }
  // The stream is closed before the buffer is freed, because open_memstream may still write to or
  // move the buffer until fclose.
  ~Parsed() {
    fclose(G_->report);
    free(output_);
  }
  const Options& opt() const { return G_->opt; }
  const Settings& cfg() const { return G_->cfg; }
  const ResultDocuments& results() const { return G_->results; }
  std::string output() {
    // open_memstream brings output_ and size_ up to date only on a flush or close, so reading them
    // without this could give old values.
    fflush(G_->report);
    return std::string(output_, size_);
  }

 private:
  std::unique_ptr<GlobalData> G_;
  // Owns the characters that argv_ points into, so it must not change once argv_ is filled.
  std::vector<std::string> words_;
  std::vector<char*> argv_;
  char* output_ = nullptr;
  size_t size_ = 0;
};

TEST(OptionReader, GroupedLettersAndArguments) {
  std::vector<std::string> words = {"kdl", "-facmn", "-k2", "-O", "out.txt", "--", "a.c"};
  std::vector<char*> argv;
  for (auto& w : words)
    argv.push_back(w.data());
  OptionReader r;
  std::string letters;
  // A colon in the option string marks a letter that takes an argument: -k finds "2" in its own
  // word, while -O takes the whole next word, "out.txt".
  for (int c;
       (c = next_option(r, static_cast<int>(argv.size()), argv.data(), "acfk:mnO:")) != -1;) {
    letters += static_cast<char>(c);
  }
  EXPECT_EQ("facmnkO", letters);
  EXPECT_EQ(6, r.index);  // "--" is consumed, "a.c" is not
}

TEST(OptionReader, UnknownLettersAndMissingArguments) {
  // "-:" must fail although ':' occurs in the option string, where it is only a marker and not a
  // letter.
  std::vector<std::string> words = {"kdl", "-z", "-:", "-k"};
  std::vector<char*> argv;
  for (auto& w : words)
    argv.push_back(w.data());
  OptionReader r;
  int n = static_cast<int>(argv.size());
  // The reader keeps the word it failed on, for the hint on standard error.
  const char* words_read[] = {"-z", "-:", "-k"};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ('?', next_option(r, n, argv.data(), "k:"));
    EXPECT_STREQ(words_read[i], r.word);
    EXPECT_EQ(i == 2, r.missing_argument) << words_read[i];
  }
  EXPECT_EQ(-1, next_option(r, n, argv.data(), "k:"));
}

TEST(OptionReader, SlashStartsAPathNotAnOption) {
  std::vector<std::string> words = {"kdl", "/src/a.c"};
  std::vector<char*> argv;
  for (auto& w : words)
    argv.push_back(w.data());
  OptionReader r;
  EXPECT_EQ(-1, next_option(r, 2, argv.data(), "f"));
  // The word that ends the options is not consumed, so the index still points at the path.
  EXPECT_EQ(1, r.index);
}

TEST(ParseOptions, GroupedLettersMatchSeparateOnes) {
  Parsed grouped({"-facmn", "a.c"});
  Parsed separate({"-f", "-a", "-c", "-m", "-n", "a.c"});
  for (const Parsed* p : {&grouped, &separate}) {
    EXPECT_EQ(1, p->opt().rpt_functions);
    EXPECT_EQ(1, p->opt().rpt_memory);
    EXPECT_EQ(1, p->opt().rpt_complexity);
    EXPECT_EQ(1, p->opt().rpt_macros);
    EXPECT_EQ(1, p->opt().rpt_notices);
    EXPECT_EQ(1, p->opt().rpt_any);
    EXPECT_EQ(1, p->opt().file_arg_count);
  }
}

TEST(ParseOptions, OrderMatters) {
  // -f turns on the CSV function rows only if -A has already been read; in the opposite order both
  // row flags stay 0.
  Parsed csv_then_functions({"-A", "-f", "a.c"});
  EXPECT_EQ(1, csv_then_functions.opt().csv_function_rows);
  EXPECT_EQ(1, csv_then_functions.opt().csv_file_rows);
  Parsed functions_then_csv({"-f", "-A", "a.c"});
  EXPECT_EQ(0, functions_then_csv.opt().csv_function_rows);
  EXPECT_EQ(0, functions_then_csv.opt().csv_file_rows);

  Parsed vs_first({"-Nv", "-Tq", "a.c"});
  EXPECT_EQ(1, vs_first.opt().notice_style_vs);
  EXPECT_EQ(0, vs_first.opt().notice_style_single);
  Parsed single_first({"-Tq", "-Nv", "a.c"});
  EXPECT_EQ(1, single_first.opt().notice_style_vs);
  EXPECT_EQ(1, single_first.opt().notice_style_single);
}

TEST(ParseOptions, WorkFilesCollectComplexityWhenTheyKeepIt) {
  struct Case {
    const char* option;
    bool keep_cyclo;
    int differential, functions;
  } cases[] = {{"-w", true, 0, 1}, {"-W", true, 1, 1}, {"-w", false, 0, 0}, {"-W", false, 1, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.option) + (c.keep_cyclo ? " with cyclo" : " without cyclo"));
    // Without a capture the lambda converts to the plain function pointer Parsed takes. The other
    // cases pass null and so rely on set_defaults leaving the setting on.
    void (*no_cyclo)(Settings&) = [](Settings& s) { s.cyclo_in_work_files = 0; };
    Parsed p({c.option, "a.c"}, c.keep_cyclo ? nullptr : no_cyclo);
    EXPECT_EQ(1, p.opt().work_file_mode);
    EXPECT_EQ(c.differential, p.opt().work_differential);
    EXPECT_EQ(c.functions, p.opt().rpt_functions);
    EXPECT_EQ(c.functions, p.opt().rpt_complexity);
    EXPECT_EQ(c.functions, p.opt().rpt_any);
  }
}

TEST(ParseOptions, NumericArguments) {
  // -L5 is raised to the lower limit of 20. -B takes the next word even though it begins with '-',
  // and its -3 is raised to 0.
  Parsed p({"-L5", "-P-1", "-B", "-3", "-M7", "a.c"});
  EXPECT_EQ(20, p.cfg().print_line_length);
  EXPECT_EQ(-1, p.cfg().print_page_length);
  EXPECT_EQ(1, p.cfg().no_page_breaks);
  EXPECT_EQ(0, p.cfg().print_top_margin);
  EXPECT_EQ(7, p.cfg().print_left_margin);

  // Large numbers are held to the settings' ranges instead of wrapping.
  Parsed big({"-L99999999999", "-P-99999999999", "-B4294967296", "-M300", "a.c"});
  EXPECT_EQ(1023, big.cfg().print_line_length);
  EXPECT_EQ(-1000000, big.cfg().print_page_length);
  EXPECT_EQ(255, big.cfg().print_top_margin);
  EXPECT_EQ(255, big.cfg().print_left_margin);
}

TEST(ParseOptions, BadSortKeyFallsBackToName) {
  Parsed p({"-k7", "a.c"});
  EXPECT_EQ(1, p.opt().sort_key);
  EXPECT_EQ("  Error: 7 invalid sort key value.\n         Defaulting to name sort\n", p.output());
  Parsed q({"-k0", "a.c"});
  EXPECT_EQ(0, q.opt().sort_key);
  // 4294967297 is 2^32 + 1, which would wrap to 1 in 32 bits, the same key as the fallback. Only
  // the message, showing the number held to 1000000, tells the two apart.
  Parsed r({"-k4294967297", "a.c"});
  EXPECT_EQ(1, r.opt().sort_key);
  EXPECT_EQ("  Error: 1000000 invalid sort key value.\n         Defaulting to name sort\n",
            r.output());
}

TEST(ParseOptions, SubLettersUseOnlyTheFirstCharacter) {
  // In "-Dtu" the 'u' is ignored, so two sub-letters need two words, as with -Rd and -RN, whose
  // effects add up.
  Parsed p({"-Dtu", "-Rd", "-RN", "-TL", "a.c"});
  EXPECT_EQ(1, p.opt().decharacter_tabs);
  EXPECT_EQ(0, p.opt().decharacter_unix);
  EXPECT_EQ(1, p.opt().no_descent);
  EXPECT_EQ(1, p.opt().no_name_sort);
  EXPECT_EQ(1, p.opt().summaries_only);
  EXPECT_EQ(1, p.opt().totals_only);
}

TEST(ParseOptions, FileArgumentsStartAtTheFirstWordWithoutDash) {
  Parsed p({"-f", "--", "a.c"});
  EXPECT_EQ(1, p.opt().file_arg_count);
  // Once a file word is met, "-f" counts as a file argument too and switches nothing on.
  Parsed q({"a.c", "-f"});
  EXPECT_EQ(2, q.opt().file_arg_count);
  EXPECT_EQ(0, q.opt().rpt_functions);
  // The count begins at "c,h", the separate argument of -r, which gives 2.
  Parsed r({"-r", "c,h", "src"});
  EXPECT_EQ(2, r.opt().file_arg_count);
  EXPECT_EQ(1, r.opt().recurse_dirs);
}

TEST(ParseOptions, SummaryAlwaysOnAndFunctionsClearNameList) {
  Parsed p({"-l", "-f", "a.c"});
  EXPECT_EQ(1, p.opt().rpt_summary);
  EXPECT_EQ(1, p.opt().files_given);
  EXPECT_EQ(0, p.opt().rpt_function_names);
}

TEST(ParseOptions, LastOfFileListAndRecursionWins) {
  Parsed p({"-F", "list.txt", "-r", "c,h", "dir"});
  EXPECT_EQ(1, p.opt().recurse_dirs);
  EXPECT_EQ(0, p.opt().file_list_mode);
}

// Long options take their argument after '=' or as the next word, which may
// begin with '-'; neither word counts as a file argument.
TEST(ParseOptions, LongOptionsTakeTheirArgumentEitherWay) {
  struct Case {
    std::vector<std::string> words;
    const char* json;
    const char* sarif;
  } cases[] = {
      {{"--json", "m.json", "a.c"}, "m.json", ""},
      {{"--json=m.json", "a.c"}, "m.json", ""},
      {{"--json=-", "--sarif", "n.sarif", "a.c"}, "-", "n.sarif"},
      {{"--sarif", "-", "--json=a=b.json", "a.c"}, "a=b.json", "-"},
      {{"--json", "x.json", "--json", "m.json", "a.c"}, "m.json", ""},
  };
  for (const Case& c : cases) {
    Parsed p(c.words);
    EXPECT_EQ(c.json, p.results().json_path) << c.words[0];
    EXPECT_EQ(c.sarif, p.results().sarif_path) << c.words[0];
    EXPECT_EQ(1, p.opt().file_arg_count) << c.words[0];
  }
  // After "--" a long option is a file name like any word.
  Parsed ended({"--", "--json", "m.c"});
  EXPECT_EQ("", ended.results().json_path);
  EXPECT_EQ(1, ended.opt().file_arg_count);
  // The -c after "m.json" is still read as an option, so a long option's separate argument does
  // not end the options.
  Parsed mixed({"-f", "--json", "m.json", "-c", "a.c", "b.c"});
  EXPECT_EQ(1, mixed.opt().rpt_functions);
  EXPECT_EQ(1, mixed.opt().rpt_complexity);
  EXPECT_EQ(2, mixed.opt().file_arg_count);
}

// Covers a missing argument, an empty one, a longer name, wrong case and an argument given to
// --help. In the last case --sarif takes "a.c" as its argument, which leaves no file argument.
TEST(ParseOptions, BadLongOptionsAreInvalidSwitches) {
  const std::vector<std::vector<std::string>> cases = {
      {"--json"},          {"--json=", "a.c"},  {"--jsonx=m", "a.c"},
      {"--JSON=m", "a.c"}, {"--help=x", "a.c"}, {"--sarif", "a.c"},
  };
  for (const auto& words : cases) {
    // The braces matter: as a statement, Parsed(words) would declare a variable named `words`
    // instead of building a temporary from it.
    EXPECT_EXIT(Parsed{words}, ::testing::ExitedWithCode(1), "") << words[0];
  }
}

TEST(ParseOptions, ErrorsEndTheRunWithStatusOne) {
  EXPECT_EXIT(Parsed({"-z", "a.c"}), ::testing::ExitedWithCode(1), "");
  EXPECT_EXIT(Parsed({"-k"}), ::testing::ExitedWithCode(1), "");
  // An unknown sub-letter ends the run, unlike an invalid sort number, which falls back to a
  // default.
  EXPECT_EXIT(Parsed({"-Dx", "a.c"}), ::testing::ExitedWithCode(1), "");
  EXPECT_EXIT(Parsed({"-r", "./src"}), ::testing::ExitedWithCode(1), "");
}

}  // namespace
}  // namespace kdl
