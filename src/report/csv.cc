/*
 * Formats CSV output one row at a time and writes it to G.report. CsvRow joins the fields, and the
 * column helpers walk the values in CsvColumn order, so a value must sit at its enum index. The
 * values of a printed function or file row are then passed on for tallying, and the Total,
 * Average, Maximum and Minimum rows are drawn from the tallies, so they belong after the rows they
 * sum up. The entity rows of the project lists use CsvEntityValues instead and keep no tally here.
 */
#include "report/csv.h"

#include <cstdio>
#include <cstring>

#include "driver/global_data.h"
#include "model/file_updates.h"
#include "report/framing.h"
#include "report/output.h"

namespace kdl {

// Inside quotes a double quote is written twice, so a"b becomes "a""b". A name such as map<int,
// int> is quoted for its comma, which would otherwise split the column.
std::string csv_text(std::string_view text) {
  if (text.find_first_of(",\"\r\n") == std::string_view::npos) return std::string(text);
  std::string quoted = "\"";
  for (char c : text) {
    if (c == '"') quoted += '"';
    quoted += c;
  }
  quoted += '"';
  return quoted;
}

void CsvRow::next_field() {
  // The separator goes before every field but the first. The flag is needed because an empty line_
  // does not mean that no field was added: the function totals begin with word(""), and that empty
  // column must still be followed by a separator.
  if (!first_) line_ += separator_;
  first_ = false;
}

CsvRow& CsvRow::text(std::string_view value) {
  next_field();
  line_ += csv_text(value);
  return *this;
}

CsvRow& CsvRow::word(std::string_view value) {
  next_field();
  line_.append(value.data(), value.size());
  return *this;
}

CsvRow& CsvRow::integer(int64_t value, int width) {
  next_field();
  char digits[32];
  // int64_t need not be long long, so the cast makes the argument match %lld on each platform. The
  // buffer holds any 64-bit value; a width above 31 would be cut short.
  snprintf(digits, sizeof digits, "%*lld", width, static_cast<long long>(value));
  line_ += digits;
  return *this;
}

CsvRow& CsvRow::real(double value) {
  next_field();
  char digits[64];
  snprintf(digits, sizeof digits, "%.2f", value);
  line_ += digits;
  return *this;
}

void CsvRow::print(const GlobalData& G) {
  // The line end is added to line_ itself, so a row is meant to be printed once; a second call
  // would write it again with an extra line end.
  line_ += '\n';
  fwrite(line_.data(), 1, line_.size(), G.report);
}

void CsvTally::add(const std::array<int64_t, kCsvColumns>& values, double ratio) {
  // Taken before rows is incremented. The first row sets the minimum, which would otherwise stay
  // at its initial 0: the values 5 and 3 give a minimum of 5, then 3. The maximum simply grows
  // from 0.
  bool first = rows == 0;
  ++rows;
  for (int c = 0; c < kCsvColumns; ++c) {
    sum[c] += values[c];
    if (first || values[c] < min[c]) min[c] = values[c];
    if (values[c] > max[c]) max[c] = values[c];
    if (min[c] < 0) min[c] = 0;
  }
  ratio_sum += ratio;
  track_min_max_real(ratio, ratio_min, ratio_max, first);
}

void print_csv_header(const GlobalData& G) {
  print(G, "Kodalin\n");
  print(G, "%s %s\n", "Version", kVersion);
  print(G, "Date Processed: %s\n", ctime_now().c_str());
  if (G.opt.csv_file_rows) {
    print(G,
          "Type, Name, File Date, Size, LOC, eLOC, lLOC, Comments, Blanks, Lines, Comment/eLOC, "
          "Classes, Functions, Parameters, Returns, InterComp, CycloComp, Total Complexity, "
          "Notices\n\n");
  }
}

namespace {

using CsvValues = std::array<int64_t, kCsvColumns>;

// The function and file rows share their columns from LOC on; a function row
// leaves the classes and notices columns empty.
void add_line_columns(CsvRow& row, const CsvValues& v) {
  for (int c = kCsvLoc; c <= kCsvLines; ++c)
    row.integer(v[c]);
}

void add_function_columns(CsvRow& row, const CsvValues& v, double ratio) {
  // Empty words hold the places of the file date and the size. With them the row has 19 columns,
  // as many as a file row and the header line.
  row.word("").word("");
  add_line_columns(row, v);
  row.real(ratio).word("");
  for (int c = kCsvFunctions; c <= kCsvTotal; ++c)
    row.integer(v[c]);
  row.word("");
}

void add_function_averages(CsvRow& row, const CsvTally& t) {
  auto average = [&t](double sum) { return t.rows > 0 ? sum / t.rows : 0.0; };
  row.word("").word("");
  for (int c = kCsvLoc; c <= kCsvLines; ++c)
    row.real(average(static_cast<double>(t.sum[c])));
  // This is the mean of the rows' own ratios, not total comments over total eLOC: ratios of 0.50
  // and 1.00 average 0.75.
  row.real(average(t.ratio_sum)).word("");
  for (int c = kCsvFunctions; c <= kCsvTotal; ++c)
    row.real(average(static_cast<double>(t.sum[c])));
  row.word("");
}

void add_file_columns(CsvRow& row, const CsvValues& v, double ratio) {
  row.integer(v[kCsvSize]);
  add_line_columns(row, v);
  row.real(ratio);
  for (int c = kCsvClasses; c <= kCsvNotices; ++c)
    row.integer(v[c]);
}

void add_file_averages(CsvRow& row, const CsvTally& t) {
  auto average = [&t](double sum) { return t.rows > 0 ? sum / t.rows : 0.0; };
  for (int c = kCsvSize; c <= kCsvLines; ++c)
    row.real(average(static_cast<double>(t.sum[c])));
  row.real(average(t.ratio_sum));
  for (int c = kCsvClasses; c <= kCsvNotices; ++c)
    row.real(average(static_cast<double>(t.sum[c])));
}

// The values of one entity's row in column order.
CsvValues row_values(const Metrics& m) {
  CsvValues v{};
  v[kCsvLoc] = m.loc;
  v[kCsvEloc] = m.eloc;
  v[kCsvLloc] = m.lloc;
  v[kCsvComments] = m.comments;
  v[kCsvBlanks] = m.blanks;
  v[kCsvLines] = m.lines;
  v[kCsvParams] = m.params;
  v[kCsvReturns] = m.returns;
  v[kCsvInterface] = m.interface_complexity();
  v[kCsvCyclo] = m.cyclo;
  v[kCsvTotal] = m.total_complexity();
  return v;
}

// The file's modification time in the C library's "%c" form.
std::string file_date(const GlobalData& G) {
  if (!G.file_stat_ok) return std::string();
  struct tm local;
  time_t when = G.file_mtime;
  if (localtime_r(&when, &local) == nullptr) return std::string();
  char text[41];
  // strftime returns 0 when the text does not fit the buffer, whose content is then unspecified,
  // so the date column is left empty.
  if (strftime(text, sizeof text, "%c", &local) == 0) return std::string();
  return text;
}

}  // namespace

void print_csv_function_row(GlobalData& G, std::string_view name, const Metrics& m) {
  CsvValues v = row_values(m);
  v[kCsvFunctions] = 1;
  double ratio = m.comment_ratio();
  CsvRow row(", ");
  row.word("  f()").text(name);
  add_function_columns(row, v, ratio);
  row.print(G);
  add_csv_function_row(G, {v, ratio});
}

void print_csv_function_totals(const GlobalData& G) {
  const CsvTally& t = G.csv.functions;
  if (t.rows <= 0) return;
  CsvRow total(", ");
  total.word("").word("Total");
  add_function_columns(total, t.sum, t.ratio_sum);
  total.print(G);
  CsvRow average(", ");
  average.word("").word("Average");
  add_function_averages(average, t);
  average.print(G);
  CsvRow maximum(", ");
  maximum.word("").word("Maximum");
  add_function_columns(maximum, t.max, t.ratio_max);
  maximum.print(G);
  CsvRow minimum(", ");
  minimum.word("").word("Minimum");
  add_function_columns(minimum, t.min, t.ratio_min);
  minimum.print(G);
}

void print_csv_file_row(GlobalData& G, std::string_view name) {
  const FileMetrics& f = G.file;
  // A copy, so the function sums in G stay as they are while the line measures below are replaced
  // by those of the whole file. The ratio has to be taken after that, or it would come from the
  // functions' lines.
  Metrics m = G.funcs.sum;  // parameters, returns and complexity of its functions
  m.loc = f.file_loc;
  m.eloc = f.eloc();
  m.lloc = f.lloc();
  m.comments = f.file_comment_lines;
  m.blanks = f.file_blank_lines;
  m.lines = f.line_number;
  CsvValues v = row_values(m);
  v[kCsvSize] = G.file_stat_ok ? G.file_size : 0;
  v[kCsvClasses] = f.class_count;
  v[kCsvFunctions] = f.func_count;
  v[kCsvNotices] = f.notice_count;
  double ratio = m.comment_ratio();
  CsvRow row(", ");
  row.word("File").text(name).text(file_date(G));
  add_file_columns(row, v, ratio);
  row.print(G);
  if (G.opt.csv_function_rows) print(G, "\n");
  G.csv.files.add(v, ratio);
}

void print_csv_file_totals(const GlobalData& G) {
  const CsvTally& t = G.csv.files;
  if (t.rows <= 0) return;
  CsvRow files(", ");
  files.word("Files").integer(t.rows).print(G);
  CsvRow total(", ");
  total.word("File").word("Total").word("");
  add_file_columns(total, t.sum, t.ratio_sum);
  total.print(G);
  CsvRow average(", ");
  average.word("File").word("Average").word("");
  add_file_averages(average, t);
  average.print(G);
  CsvRow maximum(", ");
  maximum.word("File").word("Maximum").word("");
  add_file_columns(maximum, t.max, t.ratio_max);
  maximum.print(G);
  CsvRow minimum(", ");
  minimum.word("File").word("Minimum").word("");
  add_file_columns(minimum, t.min, t.ratio_min);
  minimum.print(G);
}

CsvEntityValues csv_entity_values(const Metrics& m, double ratio) {
  CsvEntityValues v;
  v.loc = m.loc;
  v.eloc = m.eloc;
  v.lloc = m.lloc;
  v.comments = m.comments;
  v.ratio = ratio;
  v.lines = m.lines;
  v.params = m.params;
  v.returns = m.returns;
  v.cyclo = m.cyclo;
  return v;
}

void print_entity_csv_header(const GlobalData& G, CsvEntity kind) {
  const char* base =
      "Type,Name,LOC,eLOC,lLOC,Comments,Comments/eLOC,Lines,Parameters,Returns,Interface "
      "Complexity,Cyclomatic Complexity,Functional Complexity";
  switch (kind) {
    case CsvEntity::kFunction:
      print(G, "%s\n", base);
      break;
    case CsvEntity::kClass:
      print(G, "%s%s\n", base,
            ",Methods,Public Methods,Protected Methods,Private Methods,Attributes,Public "
            "Attributes,Protected Attributes,Private Attributes");
      break;
    case CsvEntity::kNamespace:
      print(G, "%s%s\n", base,
            ",Classes,Functions,Public Methods,Protected Methods,Private Methods,Attributes,"
            "Public Attributes,Protected Attributes,Private Attributes");
      break;
  }
}

void print_entity_csv_row(const GlobalData& G, CsvEntity kind, std::string_view name,
                          const CsvEntityValues& v, bool average) {
  static const char* const kTypes[] = {"f()", "Class", "Namespace/Package"};
  CsvRow row(",");
  // The enum value is the index, so kTypes must keep the order of CsvEntity.
  row.word(kTypes[static_cast<int>(kind)]).text(name);
  auto value = [&row, average](double x) {
    if (average) {
      row.real(x);
    } else {
      // The cast drops any fraction: 2.75 prints as 2 here, but as 2.75 in an average row.
      row.integer(static_cast<int64_t>(x));
    }
  };
  value(v.loc);
  value(v.eloc);
  value(v.lloc);
  value(v.comments);
  row.real(v.ratio);
  value(v.lines);
  value(v.params);
  value(v.returns);
  // With 2 parameters, 1 return and a cyclomatic value of 4, the interface complexity is 3 and the
  // functional complexity 7.
  value(v.params + v.returns);
  value(v.cyclo);
  value(v.cyclo + v.params + v.returns);
  double attributes = v.attributes_public + v.attributes_protected + v.attributes_private;
  // From here on the columns must match the header of the same kind: a class adds 8 to the 13 base
  // columns, a namespace 9, with classes and functions in place of the method sum.
  if (kind == CsvEntity::kClass) {
    value(v.methods_public + v.methods_protected + v.methods_private);
  } else if (kind == CsvEntity::kNamespace) {
    value(v.classes);
    value(v.functions);
  }
  if (kind != CsvEntity::kFunction) {
    value(v.methods_public);
    value(v.methods_protected);
    value(v.methods_private);
    value(attributes);
    value(v.attributes_public);
    value(v.attributes_protected);
    value(v.attributes_private);
  }
  row.print(G);
}

}  // namespace kdl
