/*
 * Prints sources as numbered pages on the report stream. prepare_listing must run first, since it
 * fills the margin, rules and title line in G.listing that the rows and page headers are built
 * from. list_file then reads a file line by line, turns each line into one or more rows, and
 * starts a new page once its row count passes the limit. Names and source text go through emit,
 * which escapes them for HTML.
 */
#include "utils/listing.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ctime>

#include "driver/global_data.h"
#include "driver/line_reader.h"
#include "driver/options.h"
#include "report/framing.h"
#include "report/output.h"

namespace kdl {

namespace {

// Continuation rows of a line wider than the page carry no number.
constexpr const char* kContinuation = "     | ";

// Listing text goes out as is, or escaped on an HTML page.
void emit(GlobalData& G, const std::string& text) {
  if (G.opt.html) {
    std::string escaped = html_escape(text);
    fwrite(escaped.data(), 1, escaped.size(), G.report);
  } else {
    fwrite(text.data(), 1, text.size(), G.report);
  }
}

// Source text wider than this is cut into pieces of this width.
size_t piece_width(const Settings& c) {
  // The 7 columns are the number, bar and blank before the text. At least 1 is returned because
  // numbered_rows advances by this width and would otherwise never end.
  return static_cast<size_t>(std::max(1, c.print_line_length - 7));
}

// "File: name", padded so that the page number ends in the last column.
std::string file_row(const std::string& name, int page, const GlobalData& G) {
  const Settings& c = G.cfg;
  std::string row = G.listing.margin + "File: " + name;
  for (int appended = 0; appended < c.print_line_length * 0.5 - row.size() * 0.5; ++appended)
    row += ' ';
  int file_part = static_cast<int>(row.size());
  std::string number = std::to_string(page);
  // The 6 is the length of "Page: ". With length 80, margin 5 and name "a.c", the row is 36 wide
  // after the loop, so page 1 gets 42 blanks and the row ends at column 85, the margin plus the
  // line.
  int pad =
      c.print_line_length - (file_part + static_cast<int>(number.size()) + 6 - c.print_left_margin);
  row.append(std::max(0, pad), ' ');
  if (!c.no_page_breaks) row += "Page: " + number;
  row += '\n';
  return row;
}

void print_page_header(const std::string& name, int page, GlobalData& G) {
  const ListingLayout& l = G.listing;
  for (int i = 0; i < G.cfg.print_top_margin; ++i)
    print(G, "\n");
  emit(G, l.title_line);
  emit(G, file_row(name, page, G));
  std::string date_row = l.margin;
  char date[64];
  if (G.file_stat_ok && ctime_r(&G.file_mtime, date) != nullptr)
    date_row += "Date: " + std::string(date);
  print(G, "%s", date_row.c_str());
  print(G, "%s", l.heavy_rule.c_str());
}

}  // namespace

void prepare_listing(GlobalData& G) {
  const Settings& c = G.cfg;
  int header_length = static_cast<int>(c.page_header.size());
  ListingLayout& l = G.listing;
  l.margin.assign(std::max(0, c.print_left_margin), ' ');
  l.light_rule = l.margin + std::string(std::max(0, c.print_line_length), '_') + "\n";
  l.heavy_rule = l.light_rule + "\n";
  double indent = std::ceil(c.print_line_length / 2.0 - header_length / 2.0 + c.print_left_margin);
  l.title_line =
      std::string(static_cast<size_t>(std::max(0.0, indent)), ' ') + c.page_header + "\n";
  if (header_length > c.print_line_length) {
    print(G,
          "\n  Error: The Specified header length (%d) exceeds\n"
          "         the available line length (%d). \n         Header: %s\n",
          header_length, c.print_line_length, c.page_header.c_str());
    end_program(G, 1);
  }
}

std::string numbered_rows(std::string_view line, long number, const GlobalData& G, int& rows) {
  const std::string& margin = G.listing.margin;
  char prefix[32];
  snprintf(prefix, sizeof prefix, "%5ld| ", number);
  std::string out = margin + prefix;
  size_t width = piece_width(G.cfg);
  // The line end counts towards the width: with 13 columns, 12 characters and a line end fit in
  // one row, while 13 characters and a line end take two.
  if (line.size() <= width) {
    out.append(line.data(), line.size());
    rows = 1;
    return out;
  }
  rows = 0;
  for (size_t at = 0; at < line.size(); at += width, ++rows) {
    if (at > 0) out += margin + kContinuation;
    out.append(line.substr(at, width));
    out += '\n';
  }
  out.pop_back();  // the line's own line end closes the last row
  return out;
}

void list_file(int fd, const std::string& name, GlobalData& G) {
  Settings& c = G.cfg;
  // This changes the shared settings, so it holds for later files as well.
  if (G.opt.html) c.no_page_breaks = 1;
  int page = 1;
  print_page_header(name, page, G);
  int row_count = c.print_top_margin + 1;
  long number = 1;
  LineReader reader(fd);
  while (const char* line = reader.next_line()) {
    int rows = 0;
    emit(G, numbered_rows(line, number, G, rows));
    row_count += rows;
    // Tested after the whole line is out, so the rows of one source line are never split between
    // pages.
    if (!c.no_page_breaks && row_count > c.print_page_length - 6) {
      print(G, "%s\f\n", G.listing.light_rule.c_str());
      print_page_header(name, ++page, G);
      row_count = c.print_top_margin + 1;
    }
    ++number;
  }
  if (!c.no_page_breaks) {
    // Fills the last page with blank rows, so that the closing rule comes at the foot of the page.
    for (; row_count <= c.print_page_length - 6; ++row_count)
      print(G, "\n");
  }
  print(G, "\n%s\n", G.listing.light_rule.c_str());
}

}  // namespace kdl
