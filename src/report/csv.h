// CSV output (-A): the run header, the function and file rows written while
// files are analysed, the entity rows of the project lists, and the helpers
// every CSV form shares.
#pragma once

#include <array>
#include <cstdint>
#include <ctime>
#include <string>
#include <string_view>

namespace kdl {

struct GlobalData;
struct Metrics;

/// A text field as written in a CSV row: in double quotes, inner quotes
/// doubled, when it holds a comma, a double quote or a line end; otherwise
/// unchanged, so ordinary rows read as they always have.
std::string csv_text(std::string_view text);

/// One CSV row, built field by field and written with its line end.
class CsvRow {
 public:
  /// `separator` stands between fields: ", " or ",".
  explicit CsvRow(const char* separator) : separator_(separator) {}
  /// A text field, quoted when it needs to be.
  CsvRow& text(std::string_view value);
  /// A fixed word or an empty column, written as it is.
  CsvRow& word(std::string_view value);
  /// An integer, right-aligned in `width` characters ("%*lld").
  CsvRow& integer(int64_t value, int width = 0);
  /// A real with two decimals ("%.2f").
  CsvRow& real(double value);
  void print(const GlobalData& G);

 private:
  void next_field();

  std::string line_;
  const char* separator_;
  bool first_ = true;
};

/// The numeric columns of a function or file row, in the order they are
/// summed, compared and printed.
enum CsvColumn {
  kCsvSize,
  kCsvLoc,
  kCsvEloc,
  kCsvLloc,
  kCsvComments,
  kCsvBlanks,
  kCsvLines,
  kCsvClasses,
  kCsvFunctions,
  kCsvParams,
  kCsvReturns,
  kCsvInterface,
  kCsvCyclo,
  kCsvTotal,
  kCsvNotices,
  kCsvColumns
};

/// Row count, sums, maxima and minima of the function rows or the file rows
/// of a run, and of their comment ratios. Kept for the whole run.
struct CsvTally {
  int32_t rows = 0;
  std::array<int64_t, kCsvColumns> sum{}, max{}, min{};
  double ratio_sum = 0.0, ratio_max = 0.0, ratio_min = 0.0;

  void add(const std::array<int64_t, kCsvColumns>& values, double ratio);
};

/// The two tallies of a CSV run.
struct CsvTallies {
  CsvTally functions, files;
};

/// The header of a CSV run.
void print_csv_header(const GlobalData& G);

/// The row of a closed function, added to the function tally.
void print_csv_function_row(GlobalData& G, std::string_view name, const Metrics& m);
/// The Total, Average, Maximum and Minimum rows of the functions so far.
void print_csv_function_totals(const GlobalData& G);

/// The row of the file just analysed, added to the file tally.
void print_csv_file_row(GlobalData& G, std::string_view name);
/// The "Files" count and the Total, Average, Maximum and Minimum file rows.
void print_csv_file_totals(const GlobalData& G);

/// The kinds of entity rows of the project lists.
enum class CsvEntity { kFunction, kClass, kNamespace };

/// The values of one entity row; the printer forms the sums it shows.
struct CsvEntityValues {
  double loc = 0, eloc = 0, lloc = 0, comments = 0, ratio = 0, lines = 0;
  double params = 0, returns = 0, cyclo = 0;
  double classes = 0, functions = 0;  ///< namespaces only
  double methods_public = 0, methods_protected = 0, methods_private = 0;
  double attributes_public = 0, attributes_protected = 0, attributes_private = 0;
};

/// The base values of an entity row from the nine measures and a ratio.
CsvEntityValues csv_entity_values(const Metrics& m, double ratio);

/// The header row of a project list.
void print_entity_csv_header(const GlobalData& G, CsvEntity kind);
/// One entity row: integers, or reals with two decimals (`average`).
void print_entity_csv_row(const GlobalData& G, CsvEntity kind, std::string_view name,
                          const CsvEntityValues& v, bool average);

}  // namespace kdl
