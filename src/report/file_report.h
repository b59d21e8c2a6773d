// The per-file report pieces: file header, section markers, entity lines,
// metric lines, the Total File Summary and the end-of-file trailer.
#pragma once

#include <string>

namespace kdl {

struct GlobalData;
struct Metrics;

/// Prints the file header with the size and modification time the opener
/// recorded in `G`.
void print_file_header(std::string& file_name, const GlobalData& G);

/// A 72-character hyphen rule holding `label` and the line number.
void print_section_marker(const GlobalData& G, int line, const char* label);

void print_macro_begin(const GlobalData& G, const std::string& name, int line);
void print_macro_end(const GlobalData& G, const std::string& name, int line);

void print_loc_line(const GlobalData& G, int loc, int eloc, int lloc, int comments, int lines);
void print_complexity_line(const GlobalData& G, int params, int returns, int cyclo);
/// The LOC line, and the complexity line with -c, of one entity.
void print_loc_line(const GlobalData& G, const Metrics& m);
void print_complexity_line(const GlobalData& G, const Metrics& m);

/// Function blocks: the begin marker and name (with notices), the name line
/// (without notices, and for -l and -C), the name repeated at the close, and
/// the metric lines that end the block.
/// They strip the name's line end and store the cleaned template header
/// back, as printed.
void print_function_begin(GlobalData& G, int line);
void print_function_name_line(GlobalData& G);
void print_function_repeat(GlobalData& G);
void print_function_end(const GlobalData& G, const Metrics& m, int line);

/// The File Functional Summary of the current file.
void print_file_functional_summary(const GlobalData& G);

/// The Total File Summary (`project` false) or Total Project Summary.
void print_total_summary(const GlobalData& G, bool project);

/// The rule and "End of File:" line that close a file's report.
void print_end_of_file(std::string& file_name, const GlobalData& G);

}  // namespace kdl
