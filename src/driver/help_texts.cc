/*
 * Holds the manual as constant text and renders it in two forms: through the report's print
 * functions, plain or HTML, and as a man page in roff written straight to a FILE. Both renderers
 * walk the same tables in the same order (summary, overview, topics, switch introduction, option
 * pages), so an edit to a table changes both. Small helpers between the tables and the output fill
 * in placeholders and escape the text for its target. The report forms depend on the run record
 * for the HTML switch and the program path; the man page takes nothing from it.
 */
#include "driver/help_texts.h"

#include <string>
#include <string_view>

#include "driver/global_data.h"
#include "driver/options.h"
#include "report/framing.h"
#include "report/output.h"

namespace kdl {

namespace {

/// A titled page of the manual; option titles starting with "* " mark the
/// options that combine into compound reports.
struct HelpPage {
  // Must stay on one line: the man page writes it after a .SH or .SS request, which ends at the
  // first newline. print_help sends option titles out without HTML escaping, so a title should
  // hold no '<', '>' or '&'.
  const char* title;
  // Carries its own layout, since the code here neither wraps nor indents it: two spaces before
  // each line of text, '\n' at each line end, and an empty line at the close. That empty line is
  // what separates a page from the next heading on the screen, as print_help adds nothing after
  // the text.
  const char* text;
};

// The option summary; the syntax line takes the program's path and the -y
// line the configuration file's name.
const char* const kSummary[] = {
    "  Syntax: %s <-option -option parameter> filename or wild cards",
    "          -A Automated processing CSV File Format output",
    "             -A -f   Functions and Files",
    "             -A -i   Generate Inheritance Tree",
    "             -A -s   File Summary",
    "             -A -Ta  Sorted Total Functions, Classes, Namespaces",
    "             -A -Tf  Sorted Total Functions",
    "             -A -To  Sorted Total Classes, Interfaces, Namespaces",
    "             -A -TP  Quality Notice Listing",
    "             -A -Ti  Inheritance Tree",
    "             -A -W   Work file differentials",
    "             -A -x   workfile.old workfile.new  Work file extraction",
    "          -a Allocation/de-allocation memory function counts",
    "          -b Benchmark processing performance",
    "          -C Comment Documentation relative to function or class",
    "          -c Complexity measure, Cyclomatic and Interface",
    "          -D De-character source, Warning: Modifies Source Code",
    "             -t   Remove tabs \\t",
    "             -u   Remove carriage returns \\r, make UNIX files",
    "             -d   Add carriage returns \\r, create DOS files",
    "          -d Determine source against LOC algorithm",
    "          -E Extract literal strings or comments from source code",
    "             -Es  Extract strings",
    "             -Ec  Extract comments",
    "          -e Estimation Analysis based on LOC and Complexity",
    "          -f Function names and LOC per function",
    "          -F <File List> process file names from list",
    "          -H HTML output mode for use with a WWW browser",
    "          -h Help",
    "          -i Inheritance tree generation",
    "          -k Key sort for metrics reports",
    "             -k0  No list sort (fastest operation)",
    "             -k1  Sort by Name (default)",
    "             -k2  Sort by LOC",
    "             -k3  Sort by eLOC",
    "             -k4  Sort by lLOC",
    "             -k5  Sort by Cyclomatic Complexity",
    "          -l List function names declared in each file",
    "          -m Macro names declared in each file",
    "          -n Notices for code quality & common errors",
    "          -N Notice format style",
    "             -Ns  Single line summary format",
    "             -Nv  Visual Studio and KAWA interactive format",
    "          -o Object class metrics",
    "          -O <filename> KDL output to a file instead of screen",
    "          -p Printable format for source code",
    "             -B1  Begin Top Margin",
    "             -M5  Left Margin",
    "             -P55 Page Length",
    "             -L80 Line Length",
    "             -S\"string\"  Header String",
    "          -r <ext,ext,...> <directory> Recurse directory",
    "          -R Read File Processing Options",
    "             -Rd  Process the directory (-r No Recursive Descent)",
    "             -RL  List files to be processed and exit",
    "             -RN  No file name sort",
    "          -s Summary LOC metrics per file",
    "          -T Totals only mode, Sorted",
    "             -Ta  Total Functions, Classes, Namespaces, Notices",
    "             -Tf  Total Functions, Classes Namespaces and Notices",
    "             -Ti  Inheritance Tree Only",
    "             -To  Total Classes, Interfaces, Namespaces",
    "             -Tp  Total Quality Profile",
    "             -Tq  Total Quality Notice Summary List",
    "             -Tn  Quality Notices Emitted by file and line number",
    "             -Ts  Total LOC Summary",
    "             -TL  Summaries Only, No Lists of functions, classes etc.",
    "             -TN  No file names displayed",
    "          -v Verbose LOC, keywords and metrics",
    "          -w Work file created for the specified source files",
    "          -W Work differential between last (workfile.dat) and now",
    "          -x Extract work differential between two work files",
    "          -y Display configuration parameters, export %s",
    "",
    "          filename or *.c *.h ../src/*.c etc.",
};

// Passed on without going through summary_line, so a "%s" in this text would appear literally;
// names such as kdl are spelled out instead. The text refers to "the -F page below", which holds
// as long as both renderers put kOptionPages after it.
const char* const kOverview =
    "  Kodalin provides a standard method to quantify\n"
    "  the quantity and quality of worked performed for a source code\n"
    "  module or a project.  This program will analyze a C, C++ or Java\n"
    "  source for metrics and semantic quality problems which most\n"
    "  compilers do not catch.\n"
    "\n"
    "  Source files may be processed by wild cards, recursively down a\n"
    "  file tree, or from a list of files or directories.  The files are\n"
    "  normally processed in alphabetical order, header files first; the\n"
    "  -RN option keeps the order in which the files were found.  The -F\n"
    "  page below describes the format of a file list.\n"
    "\n"
    "  The four ways of naming the files to process:\n"
    "\n"
    "      Direct files:       kdl -f -o /proj/src/filename.cpp\n"
    "      Wild cards:         kdl -f -o /proj/src/*.cpp\n"
    "      Recursive descent:  kdl -f -o -r h,cpp /proj/src\n"
    "      List of files:      kdl -f -o -F /proj/filelist.lst\n"
    "\n"
    "  Plain switches such as f, o, v and c may be given one per dash or\n"
    "  run together after one dash:\n"
    "\n"
    "      kdl -focmnv *.cpp    is the same as    kdl -f -o -c -m -n -v *.cpp\n"
    "\n"
    "  Complex switches take a modifier and need a dash of their own, and\n"
    "  -r must be the last switch:\n"
    "\n"
    "      kdl -focmnv -k4 -r h,cpp c:\\src\n"
    "\n"
    "  (LOC) Lines of code are defined as a line of code, if a line in\n"
    "  the source code is not a blank line or not a comment line.\n"
    "\n"
    "  (eLOC) Kodalin defines an effective line of code\n"
    "  as a LOC which is not stand-alone braces {} or parenthesis ().\n"
    "\n"
    "  (lLOC) Logical Lines of code are defined as code statements or\n"
    "  those lines which end in a semicolon.  The for loop structure counts\n"
    "  for one lLOC.\n"
    "\n"
    "  A line that holds both code and a comment counts as a line of code\n"
    "  and as a comment line, so the logical lines (code plus blank plus\n"
    "  comment lines) can exceed the physical lines of a file.\n"
    "\n"
    "  Keyword counts, quality notices, the comment percentage and the\n"
    "  white space percentage are indicators of quality: they point to the\n"
    "  places in the code that deserve a second look.\n"
    "\n";

// General subjects that belong to no single switch. The names kdl.cfg and kdl_macro.cfg are
// written out here and do not follow kConfigFileName and kMacroFileName, so a change to either
// constant needs the same change in these texts and in the option pages. The array has no stored
// length: both renderers loop over the whole of it, and a new entry appears in each without
// further work.
const HelpPage kTopics[] = {
    {"KDL Configuration",
     "  Kodalin is configured from the file kdl.cfg, a plain text file of\n"
     "  lines \"key : value\" that sets the limits of the quality notices,\n"
     "  switches notices on and off, and sets the tab width, the source\n"
     "  file extensions, the code listing layout and the HTML colours.\n"
     "  The file is created with the default values when it is missing;\n"
     "  edit it with any text editor.  kdl -y shows every setting with its\n"
     "  current value and a description.\n"
     "\n"
     "  kdl.cfg and kdl_macro.cfg are looked for in the directory of the\n"
     "  program, then in the directory named by the environment variable\n"
     "  ZUZIDOD, then in each directory of PATH.\n"
     "\n"},
    {"File Names and Wild Cards",
     "  File and directory names follow the conventions of the operating\n"
     "  system: on this system names are case sensitive and directories\n"
     "  are separated by '/'.  Wild cards may be expanded by the shell or,\n"
     "  when quoted, by Kodalin itself.\n"
     "\n"
     "      kdl -f *.c *.h\n"
     "      kdl -f \"src/*.cpp\"\n"
     "      kdl -f -r c,h,cpp /proj/src\n"
     "      kdl -f -F /proj/filelist.lst\n"
     "\n"},
    {"Source File Requirements",
     "  Kodalin processes C, ANSI C, C++, ANSI C++ and Java 2.0 source\n"
     "  files.  Each file should be compilable.  Preprocessor directives\n"
     "  are not evaluated, so that all of the source in a file is analyzed,\n"
     "  whatever the conditional compilation would keep.  Header files are\n"
     "  always processed before the other source files.  Macros placed\n"
     "  where the language does not expect them, such as a macro in front of\n"
     "  a function name, must be declared one per line in kdl_macro.cfg.\n"
     "\n"},
};

// Explains the "* " at the front of option titles, so it has to be shown before the first page of
// kOptionPages. It ends in an empty line of its own, like the pages, because neither renderer adds
// one after it.
const char* const kSwitchIntro =
    "  The options shown with a * can be aggregated together to form\n"
    "  compound reports.  Some experimentation will be required to find\n"
    "  the combination of options which yield the desired report\n\n";

// The order here is the order of output. A title describes the option but does not show how to
// type it, so each text opens with the switch itself on a line of its own. Defaults quoted in the
// texts are copies of the ones in the run record: -k1 matches Options::sort_key = 1, and -B1, -M5,
// -P55 and -L80 match the print_ fields of Settings. Change both places together.
const HelpPage kOptionPages[] = {
    {"Automated Processing CSV File Output Mode",
     "  -A\n\n"
     "  Writes comma separated values for spreadsheets and scripts instead\n"
     "  of the printed reports.  Combine it with:\n\n"
     "      -A -f    the functions and files\n"
     "      -A -i    the inheritance tree\n"
     "      -A -s    the file summary\n"
     "      -A -Ta   the sorted functions, classes and namespaces\n"
     "      -A -Tf   the sorted functions\n"
     "      -A -Tq   the quality notice listing\n"
     "      -A -To   the sorted classes, interfaces and namespaces\n"
     "      -A -Ti   the inheritance tree only\n"
     "      -A -W    the work file differentials\n"
     "      -A -x    the differential between two work files\n\n"
     "      kdl -A -f *.c > metrics.csv\n\n"},
    {"* Allocation/De-allocation of Memory Mode",
     "  -a\n\n"
     "  Counts the calls that allocate memory (malloc, calloc, realloc and\n"
     "  new) against the calls that release it (free and delete), per file\n"
     "  and for the project.\n\n"
     "      kdl -a *.c\n\n"},
    {"* Benchmark Mode",
     "  -b\n\n"
     "  Times the run and reports the elapsed seconds, the physical lines\n"
     "  processed per second and the characters parsed per second.  The\n"
     "  figures are meant for comparing runs, not as exact measures.\n\n"
     "      kdl -b -r c,h /proj/src > metrics.txt\n\n"},
    {"* Comment Documentation Mode",
     "  -C\n\n"
     "  Prints the comments of each file with the names of the functions,\n"
     "  classes and namespaces they document.  Do not combine it with other\n"
     "  metrics options.\n\n"
     "      kdl -C *.cpp > comments.txt\n\n"},
    {"* Complexity Mode",
     "  -c\n\n"
     "  Cyclomatic complexity counts each decision point of a function plus\n"
     "  1 for the function body.  The logic keywords while, if, case, for\n"
     "  and goto and the comparison operators are counted.  Interface\n"
     "  complexity is the number of parameters plus the number of return\n"
     "  states; function complexity is cyclomatic plus interface\n"
     "  complexity.\n\n"
     "      kdl -c -f *.c\n\n"},
    {"De-Character Source Files",
     "  -Dt  -Du  -Dd\n\n"
     "  Warning: these options modify the source files.\n\n"
     "      -Dt  replaces each tab outside a string by the number of spaces\n"
     "           set in kdl.cfg (\"a tab is equivalent to n space\")\n"
     "      -Du  removes the carriage return of each \\r\\n line end (UNIX)\n"
     "      -Dd  adds a carriage return to each \\n line end (DOS)\n\n"
     "  -Dt combines with -Du or -Dd; -Du and -Dd together change nothing.\n"
     "  Each file is converted into a new temporary file beside it, which\n"
     "  replaces the source only when it is complete.\n\n"
     "      kdl -Dt -Du *.c *.h\n\n"},
    {"Deterministic Mode",
     "  -d\n\n"
     "  Shows each line of the source with the line types it was counted\n"
     "  as, to see how Kodalin counts the lines:\n\n"
     "  Line 1: /* functions using pointers to functions */\n"
     "  LOC Type(s): <C Comment>\n\n"
     "      kdl -d file.c\n\n"},
    {"* Estimation Analysis Based on LOC and Complexity",
     "  -e\n\n"
     "  Relates LOC, eLOC and lLOC to the parameters, return states,\n"
     "  interface, cyclomatic and functional complexity of the functions,\n"
     "  as factors for estimating similar work.\n\n"
     "      kdl -e -r c,h /proj/src\n\n"},
    {"Extract Strings or Comments from Source Code",
     "  -Es  -Ec\n\n"
     "  Prints each literal string (-Es) or each comment (-Ec) with its line\n"
     "  number, for example for spell checking.\n\n"
     "      kdl -Es *.c > strings.txt\n"
     "      kdl -Ec *.c > comments.txt\n\n"},
    {"* Function Analysis Mode",
     "  -f\n\n"
     "  Reports every function with its LOC, eLOC, lLOC, comments and\n"
     "  lines, and checks its quality.  Usually combined with -n.\n\n"
     "      kdl -f -n *.c\n\n"},
    {"* File List Mode",
     "  -F <file list>\n\n"
     "  Processes the files named in a list file, one full file path per\n"
     "  line.  A line may also name a directory with its extensions:\n\n"
     "      -r c,h /proj/src      every .c and .h file below /proj/src\n"
     "      -n c,h /proj/include  the .c and .h files of that directory only\n\n"
     "  Wild cards are not expanded in a list file.\n\n"
     "      kdl -f -F /proj/filelist.lst\n\n"},
    {"* HTML Output Mode",
     "  -H\n\n"
     "  Writes the report as an HTML page for a web browser, with colours,\n"
     "  fonts and links to the source files.  The background and the\n"
     "  colours are set in kdl.cfg, as is whether the file links are\n"
     "  relative.\n\n"
     "      kdl -H -f -o *.cpp > metrics.htm\n\n"},
    {"Help Mode",
     "  -h  --help\n\n"
     "  Prints this help.  Redirect it to a file or a printer to keep it:\n\n"
     "      kdl -h > kdl_help.txt\n"
     "      kdl -H -h > kdl_help.htm\n\n"},
    {"* Inheritance Tree Generation",
     "  -i\n\n"
     "  Builds the inheritance tree of all classes of the files processed.\n"
     "  Header files are processed first so that base classes are known.\n\n"
     "      kdl -i -r h,cpp /proj/src\n\n"},
    {"* Key Project Sort Method",
     "  -k0 .. -k5\n\n"
     "      -k0  no sort (fastest operation)\n"
     "      -k1  by namespace or package, class or function name (default)\n"
     "      -k2  by LOC\n"
     "      -k3  by eLOC\n"
     "      -k4  by lLOC\n"
     "      -k5  by cyclomatic complexity\n\n"
     "      kdl -f -k2 *.c\n\n"},
    {"* List Function Name Mode",
     "  -l\n\n"
     "  Lists the names of the functions declared in each file:\n\n"
     "    Function: Show\n"
     "    Function: Drawable::Drawable\n\n"
     "      kdl -l *.cpp\n\n"},
    {"* Macro Mode",
     "  -m\n\n"
     "  Lists the function-like macros defined in each file.  Names of\n"
     "  macros used where the language does not expect them are declared\n"
     "  in kdl_macro.cfg.\n\n"
     "      kdl -m *.h\n\n"},
    {"* Quality Notice Mode",
     "  -n\n\n"
     "  Checks the source for quality problems and common errors.  The exit\n"
     "  status is the number of notices.\n\n"
     "      kdl -n *.c\n\n"},
    {"* Quality Notice Format Mode",
     "  -Ns  -Nv\n\n"
     "      -Ns  one line per notice\n"
     "      -Nv  the Visual Studio form, which an IDE output window can jump\n"
     "           from to the line of the notice\n\n"
     "      kdl -Nv *.c\n\n"},
    {"* Output Report to a file",
     "  -O <filename>\n\n"
     "  Writes the report to the named file instead of the screen.  When the\n"
     "  file cannot be opened the report goes to the screen.\n\n"
     "      kdl -f -O metrics.txt *.c\n\n"},
    {"* Object Class Metrics",
     "  -o\n\n"
     "  Reports each class with its LOC, eLOC, comments and blank lines, its\n"
     "  public, protected and private attributes and methods, and its base\n"
     "  classes.\n\n"
     "      kdl -o *.cpp *.h\n\n"},
    {"Print Format, Code Listing Mode",
     "  -p\n\n"
     "  Prints numbered, paginated listings of the source files instead of\n"
     "  metrics.  Page breaks are switched on in kdl.cfg (\"page breaks in\n"
     "  code print format\").\n\n"
     "      -B1           top margin, blank lines above each page header\n"
     "      -M5           left margin\n"
     "      -P55          page length; a negative length turns page breaks off\n"
     "      -L80          line length (at least 20)\n"
     "      -S\"string\"    header string on each page\n\n"
     "      kdl -p -P60 -S\"Project X\" *.c > listing.txt\n\n"},
    {"* Recursive Descent Mode",
     "  -r <ext,ext,...> <directory>\n\n"
     "  Processes every file with one of the extensions in the directory and\n"
     "  all directories below it.  The directory must be the last word of\n"
     "  the command line.\n\n"
     "      kdl -f -r c,h,cpp /proj/src\n\n"},
    {"* Read File Processing Options",
     "  -Rd  -RL  -RN\n\n"
     "  Files are named directly, by wild cards, by recursive descent (-r)\n"
     "  or in a file list (-F).\n\n"
     "      -Rd  process the directory of -r without descending\n"
     "      -RL  list the files that would be processed and exit\n"
     "      -RN  no file name sort\n\n"
     "      kdl -RL -r c,h /proj/src\n\n"},
    {"* Summary Mode",
     "  -s\n\n"
     "  LOC, eLOC, comment and blank lines per file; this summary is given\n"
     "  when no other option is.\n\n"
     "      kdl *.c\n\n"},
    {"* Totals Only Mode",
     "  -Ta  -Tf  -Ti  -To  -Tp  -Tq  -Tn  -Ts  -TL  -TN\n\n"
     "  Prints the project totals only, sorted as -k asks:\n\n"
     "      -Ta  functions, classes, namespaces and notices\n"
     "      -Tf  functions\n"
     "      -Ti  the inheritance tree only\n"
     "      -To  classes, interfaces and namespaces\n"
     "      -Tp  the quality profile\n"
     "      -Tq  the quality notice summary list\n"
     "      -Tn  the notices by file and line number\n"
     "      -Ts  the LOC summary\n"
     "      -TL  summaries only, no lists\n"
     "      -TN  no file names\n\n"
     "      kdl -Tf -k5 -r c,h /proj/src\n\n"},
    {"* Verbose Mode",
     "  -v\n\n"
     "  Adds the keyword counts and many more metrics per file and for the\n"
     "  project.\n\n"
     "      kdl -v *.c\n\n"},
    {"* Work Analysis Based on LOC Metric Differentials",
     "  -w\n\n"
     "  Writes a work file of the LOC metrics of each file, named after the\n"
     "  date, and copies it to workfile.dat for the next differential.\n\n"
     "      kdl -w -r c,h /proj/src\n\n"},
    {"Work Analysis from Last Work Analysis File",
     "  -W\n\n"
     "  Writes a new work file and reports the work done since workfile.dat\n"
     "  for the same files.\n\n"
     "      kdl -W -r c,h /proj/src\n\n"},
    {"Work Analysis Extraction from Work Analysis Files",
     "  -x <older work file> <newer work file>\n\n"
     "  Reports the work done between two work files of the same code tree\n"
     "  without processing any source.\n\n"
     "      kdl -x kd010120.00 kd020120.00\n\n"},
    {"KDL Configuration Parameters",
     "  -y\n\n"
     "  Shows every configuration parameter with its value and a\n"
     "  description, in the form of kdl.cfg, so that it can be redirected\n"
     "  into a new configuration file.\n\n"
     "      kdl -y > kdl.cfg\n\n"},
    {"* Machine-Readable Results",
     "  --json <file>   --json=<file>\n"
     "  --sarif <file>  --sarif=<file>\n\n"
     "  --json writes, besides the report, a JSON document of the metrics:\n"
     "  the run and its options, each file, function, class, interface,\n"
     "  namespace and notice with its file and line, and the project\n"
     "  totals.  Each number is the one the report prints.  With the file\n"
     "  name - the document goes to the screen instead of the report.\n\n"
     "  --sarif writes the quality notices as a SARIF 2.1.0 log for code\n"
     "  review systems: one rule per notice number, KDL001 to KDL044, and\n"
     "  one result per notice with its file and line.\n\n"
     "  A document is never written over a file the run reads, the -O\n"
     "  report or the other document: such a run ends at once with\n"
     "  status 1, writing nothing.\n\n"
     "      kdl -f -c -o --json=metrics.json -r c,h /proj/src\n"
     "      kdl -n --sarif notices.sarif -r c,h /proj/src\n\n"},
};

// Summary line `line` with its "%s" (if any) filled in.
std::string summary_line(const char* line, const std::string& program) {
  // Works on a copy, as the table entries are shared constants. The placeholder is replaced by a
  // plain search and not by printf, so other percent signs in a line or in the program's path need
  // no care.
  std::string text = line;
  // Only the first "%s" of a line is found and filled; a second one would be printed as it stands.
  size_t at = text.find("%s");
  if (at != std::string::npos) {
    // The word "Syntax" alone decides which value goes in: the syntax line gets the program, and a
    // line with a placeholder but without that word gets the configuration file's name. With "kdl"
    // as the program, "  Syntax: %s <-option" becomes "  Syntax: kdl <-option", and "export %s" on
    // the -y line becomes "export kdl.cfg". A new line needing some other value needs another case
    // here.
    bool syntax = text.find("Syntax") != std::string::npos;
    text.replace(at, 2, syntax ? program : std::string(kConfigFileName));
  }
  return text;
}

// Manual text: as is, or escaped on an HTML page so that "<filename>"
// and the like stay visible.
void print_text(GlobalData& G, std::string_view text) {
  // In both branches the text is an argument and never the format string, so a percent sign in the
  // manual is printed and not taken as a conversion.
  if (G.opt.html) {
    print(G, "%s", html_escape(text).c_str());
  } else {
    // A string_view need not end in a terminator, so its length goes along as the precision.
    // printf-style precisions are of type int, hence the cast.
    print(G, "%.*s", static_cast<int>(text.size()), text.data());
  }
}

// Man page text: backslashes, hyphens, apostrophes and line-leading dots
// made literal.
std::string roff_escape(std::string_view line) {
  // "\&" is a zero-width character in roff. In front of a dot it keeps the line from being read as
  // a request, so ".c" becomes "\&.c"; on an empty line it leaves something to set, so the line
  // still comes out as a blank one. Only the dot is tested because a leading apostrophe, the other
  // character that starts a request, is replaced in the loop.
  std::string out = line.empty() || line[0] == '.' ? "\\&" : "";
  // One pass over the input, appending to a separate string, so the backslashes added by one
  // replacement are not escaped again by another.
  for (char c : line) {
    if (c == '\\') {
      // Left alone, a backslash would start a roff escape and swallow what follows. The manual has
      // such text: "Remove tabs \t" comes out as "Remove tabs \et", and "c:\src" as "c:\esrc",
      // both of which display as written.
      out += "\\e";
    } else if (c == '-') {
      // A bare '-' may be set as a typographic hyphen, which breaks searching for a switch or
      // copying it from the page. "\-" gives the minus sign used for options: "-k0" becomes
      // "\-k0".
      out += "\\-";
    } else if (c == '\'') {
      // A bare apostrophe may be set as a curved closing quote; "\(aq" is the straight one, as in
      // the '/' of the file name topic.
      out += "\\(aq";
    } else {
      out += c;
    }
  }
  return out;
}

// A block of text kept line for line, as on the screen.
void write_roff_block(FILE* out, std::string_view text) {
  // Turns line filling off; without it roff would join the lines into paragraphs and lose the
  // columns of the option tables. The matching .fi after the loop restores filling, so that the
  // setting does not leak into what the caller writes next.
  fputs(".nf\n", out);
  while (!text.empty()) {
    // Without a further '\n' this is npos, and substr then takes the whole rest, so a last line
    // without a line end is still written.
    size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    fprintf(out, "%s\n", roff_escape(line).c_str());
    // Drops the line together with its '\n', so a text ending in a newline produces no extra empty
    // line: "a\n" writes one line, while "a\n\n" writes "a" and one blank line. When no newline
    // was found the whole view is dropped, which ends the loop.
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
  }
  fputs(".fi\n", out);
}

// Used for the man page's section headings, which are in capitals by custom. It converts byte by
// byte, so the length never changes.
std::string upper(std::string_view text) {
  std::string out(text);
  // toupper is defined only for EOF and values that fit an unsigned char. A plain char may be
  // negative, hence the inner cast before the call and the outer one back to char.
  for (char& c : out)
    c = static_cast<char>(toupper(static_cast<unsigned char>(c)));
  return out;
}

}  // namespace

// Renders the manual to the report stream and then hands over to end_program. The HTML switch must
// already be set when this is called, since the text is escaped and the closing tags are written
// according to opt.html at that moment.
void print_help(GlobalData& G) {
  print_report_header(G.report, G);
  print_centered(G, "KDL Help Text");
  print(G, "\n");
  for (const char* line : kSummary) {
    // Shows the full program_path in the syntax line, so the user sees which program file is
    // answering. The string built here is a temporary that lives until print_text returns, which
    // is long enough for the view taken of it.
    print_text(G, summary_line(line, G.program_path));
    // The entries of kSummary carry no line end, unlike the page texts, so each one gets it here.
    // The empty entry near the end of the table thus prints as a blank line.
    print(G, "\n");
  }
  print(G, "\n\n\n");
  print_text(G, kOverview);
  // Topics get a centred title, while the option pages further down get a left-aligned title with
  // a rule below it. The man page keeps the same two levels with .SH and .SS.
  for (const HelpPage& page : kTopics) {
    print_centered(G, page.title);
    print(G, "\n");
    print_text(G, page.text);
  }
  print_centered(G, "Run Time Switch Options");
  print(G, "\n%s", kSwitchIntro);
  for (const HelpPage& page : kOptionPages) {
    print(G, "  %s\n", page.title);
    // The same constant twice makes a rule of double its width.
    print(G, "  %s%s\n", kHyphens36, kHyphens36);
    print_text(G, page.text);
  }
  // Printed with print and not print_text: escaping would make the tags visible text instead of
  // closing the page. It has to follow the last page, as nothing may come after the end of the
  // document.
  if (G.opt.html) print(G, "</P></PRE></BODY></HTML>");
  // Passes 1, where print_version passes 0, so a caller of the program that looks at this value
  // can tell the two apart.
  end_program(G, 1);
}

// Takes the number from kVersion, the constant the man page header also uses, so the two cannot
// disagree: with "5.50" it prints "kdl 5.50".
void print_version(GlobalData& G) {
  print(G, "kdl %s\n", kVersion);
  end_program(G, 0);
}

// Writes the whole page to a stream the caller has opened and still has to close. It returns
// normally, unlike the help and version output, which finish through end_program.
void write_man_page(FILE* out) {
  // The title request has to come first, as it sets up the page header and footer for everything
  // after it. The 1 is the manual section for user commands.
  fprintf(out, ".TH KDL 1 \"\" \"Kodalin %s\" \"User Commands\"\n", kVersion);
  // Tools that index manual pages read this section and expect the form "name \- description" on
  // one line. This string does not pass through roff_escape, so the escape is written by hand.
  fputs(".SH NAME\nkdl \\- source code metrics and quality analyser for C, C++ and Java\n", out);
  fputs(".SH SYNOPSIS\n", out);
  // The lines are gathered first so that the summary goes out as one unfilled block; calling
  // write_roff_block per line would wrap every line in its own .nf and .fi.
  std::string summary;
  for (const char* line : kSummary)
    summary += summary_line(line, "kdl") + "\n";
  write_roff_block(out, summary);
  fputs(".SH DESCRIPTION\n", out);
  write_roff_block(out, kOverview);
  for (const HelpPage& page : kTopics) {
    // upper has to run before roff_escape. The other way round it would also change the letters
    // inside the escapes, turning "\(aq" into "\(AQ", which is another name to roff.
    fprintf(out, ".SH %s\n", roff_escape(upper(page.title)).c_str());
    write_roff_block(out, page.text);
  }
  fputs(".SH OPTIONS\n", out);
  // The "* " stays in the titles of the man page too, so this introduction is needed here as much
  // as on the screen.
  write_roff_block(out, kSwitchIntro);
  for (const HelpPage& page : kOptionPages) {
    // The quotes make the title one argument. roff_escape leaves double quotes as they are, so a
    // title holding one would end the argument early.
    fprintf(out, ".SS \"%s\"\n", roff_escape(page.title).c_str());
    write_roff_block(out, page.text);
  }
}

}  // namespace kdl
