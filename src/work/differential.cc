/*
 * Compares two snapshots of per-file source counts and prints the result as plain text, HTML or
 * CSV. Both work files are loaded into lists, the lists are matched by file name into rows and
 * running sums, and the printing helpers then write the time block, the rows, the sum line, the
 * productivity and the totals in that order. The helpers ask the options for the output form
 * themselves, so they need only the data and `G`. The comparison and the arithmetic do no printing
 * and can be called alone.
 */
#include "work/differential.h"

#include <memory>
#include <string_view>

#include "driver/global_data.h"
#include "report/csv.h"
#include "report/framing.h"
#include "report/output.h"

namespace kdl {

namespace {

enum class Form { kText, kHtml, kCsv };

// CSV is tested first, so it wins when both options are set. Code that runs after a CSV early
// return may therefore look at the HTML option alone.
Form form_of(const Options& o) {
  if (o.csv_output) return Form::kCsv;
  return o.html ? Form::kHtml : Form::kText;
}

// The eLOC change of a file found in both snapshots, in percent.
float eloc_change(int64_t delta, int64_t ancestor) {
  // Without ancestor eLOC there is no base to divide by, so the change counts as 100 even for a
  // file that did not change. Otherwise 8 eLOC growing by 2 gives 2 / 8 * 100 = 25.
  if (ancestor <= 0) return 100.0f;
  return static_cast<float>(static_cast<double>(delta) / static_cast<double>(ancestor) * 100.0);
}

// Formats each value on its own and puts the separator only between values, so the result has six
// separators and none at the ends. `format` must hold exactly one conversion that fits `T`: a
// `%lld` form for long long, a `%f` form for double. The compiler cannot check this, because the
// format is not a literal here.
template <typename T>
std::string join(const std::array<T, 7>& values, const char* format, char separator) {
  std::string out;
  char number[64];
  for (size_t i = 0; i < values.size(); ++i) {
    if (i > 0) out += separator;
    // snprintf cuts a number that would not fit the buffer instead of writing past it.
    snprintf(number, sizeof number, format, values[i]);
    out += number;
  }
  return out;
}

// Which built-in type int64_t stands for depends on the platform, while `%lld` requires long long,
// so the columns are converted before they reach a variadic call.
std::array<long long, 7> as_printable(const WorkCounts& counts) {
  std::array<long long, 7> values;
  std::array<int64_t, 7> columns = counts.columns();
  for (size_t i = 0; i < values.size(); ++i)
    values[i] = static_cast<long long>(columns[i]);
  return values;
}

// `unit` must not be zero. A negative unit, from a latest file older than the ancestor, turns the
// signs of the rates round.
std::array<double, 7> per_unit(const WorkCounts& sums, double unit) {
  std::array<double, 7> values;
  std::array<int64_t, 7> columns = sums.columns();
  for (size_t i = 0; i < values.size(); ++i)
    values[i] = static_cast<double>(columns[i]) / unit;
  return values;
}

void print_hyphen_rule(const GlobalData& G) {
  print(G, "  %s%s\n\n", kHyphens36, kHyphens36);
}

void print_title(const GlobalData& G) {
  Form form = form_of(G.opt);
  if (form == Form::kCsv) {
    print(G, "Source Code Work Analysis\n");
  } else if (form == Form::kHtml) {
    print(G, "<FONT COLOR=%s><B>", G.cfg.html_header_color.c_str());
    print_centered(G, "~~ Source Code Work Analysis ~~");
    print(G, "</B></FONT>");
  } else {
    print_centered(G, "~~ Source Code Work Analysis ~~");
  }
  print(G, "\n");
}

// The 24-character date text without its line end.
std::string date_text(int64_t when) {
  std::string text = asctime_text(static_cast<time_t>(when));
  // The empty check must come first, since back() on an empty string is undefined.
  if (!text.empty() && text.back() == '\n') text.pop_back();
  return text;
}

// Each form prints the ancestor, the latest and then the four time units. CSV joins the date and
// the name into a single field, while the other two forms pad the name to at least 31 characters
// so that the dates line up for shorter names.
void print_time_block(const std::string& ancestor, int64_t ancestor_created,
                      const std::string& latest, int64_t latest_created, const WorkTimes& t,
                      const GlobalData& G) {
  std::string then = date_text(ancestor_created);
  std::string now = date_text(latest_created);
  const Settings& c = G.cfg;
  switch (form_of(G.opt)) {
    case Form::kCsv:
      print(G, "Ancestor,%s\n", csv_text(then + " " + ancestor).c_str());
      print(G, "Latest,%s\n\n", csv_text(now + " " + latest).c_str());
      print(G, "Time Differential Between Files\n");
      print(G, "Hours,Shifts(8),Week(40),Month(160)\n");
      print(G, "%.2f,%.2f,%.2f,%.2f\n\n", t.hours, t.days, t.weeks, t.months);
      break;
    case Form::kHtml:
      print(G, "<B><FONT COLOR=%s>", c.html_maroon_color.c_str());
      print(G, "  Ancestor File</FONT>: %-31s  %s\n</B>", report_text(ancestor, G).c_str(),
            then.c_str());
      print(G, "<B><FONT COLOR=%s>", c.html_blue_color.c_str());
      print(G, "  Latest File</FONT>  : %-31s  %s\n</B>\n", report_text(latest, G).c_str(),
            now.c_str());
      print(G, "<B><FONT COLOR=%s>", c.html_green_color.c_str());
      print(G,
            "  Time Differential Between Files\n</FONT>  %10.2f Hr(8/Day) %8.2f Day(5/Wk) %8.2f "
            "Week(4/M) %8.2f Month</B>\n\n",
            t.hours, t.days, t.weeks, t.months);
      break;
    case Form::kText:
      print(G, "  Ancestor File: %-31s  %s\n", ancestor.c_str(), then.c_str());
      print(G, "  Latest File  : %-31s  %s\n\n", latest.c_str(), now.c_str());
      print(G,
            "  Time Differential Between Files\n  %10.2f Hr(8/Day)  %8.2f Day(5/Wk) %8.2f "
            "Week(4/M) %8.2f Month\n\n",
            t.hours, t.days, t.weeks, t.months);
      break;
  }
}

void print_work_columns(const GlobalData& G) {
  // This text is passed as a `%s` argument, so its percent sign stands single. The CSV heading is
  // itself the format and has to double it.
  static const char* const kHeading =
      "  State   LOC    eLOC    lLOC   Cyclo Comment  Blanks   Lines    eLOC% File";
  switch (form_of(G.opt)) {
    case Form::kCsv:
      print(G, "State,LOC,eLOC,lLOC,Cyclo,Comment,Blanks,Lines,eLOC%%,File Name\n");
      // Returning here keeps the hyphen rule out of the CSV data.
      return;
    case Form::kHtml:
      print(G, "<B>%s</B>\n", kHeading);
      break;
    case Form::kText:
      print(G, "%s\n", kHeading);
      break;
  }
  print_hyphen_rule(G);
}

// The new state leaves the switch and takes the final return, which also gives a value outside the
// enum a colour. The pointer belongs to the settings and is valid only while they stay unchanged.
const char* state_color(WorkState state, const Settings& c) {
  switch (state) {
    case WorkState::kEqual:
      return c.html_green_color.c_str();
    case WorkState::kRemoved:
      return c.html_red_color.c_str();
    case WorkState::kModified:
      return c.html_blue_color.c_str();
    case WorkState::kNew:
      break;
  }
  return c.html_purple_color.c_str();
}

void print_work_row(WorkRow& row, const GlobalData& G) {
  const char* state = work_state_name(row.state);
  std::array<long long, 7> delta = as_printable(row.delta);
  double change = row.eloc_change;
  Form form = form_of(G.opt);
  if (form == Form::kCsv) {
    // The numbers keep their column widths in CSV too, so a 4 is written with six leading blanks.
    // The subtotal and totals lines use unpadded numbers.
    print(G, "%s,%s,%8.2f,%s\n", state, join(delta, "%7lld", ',').c_str(), change,
          csv_text(row.name).c_str());
    return;
  }
  std::string shown = shown_name(G, row.name, 40, 71);
  std::string values = join(delta, "%7lld", ' ');
  if (form == Form::kHtml) {
    // The link is built from the full name, not from the text prepared for display.
    std::string link = html_file_link(row.name, G);
    print(G, "<FONT COLOR=%s><B>  %s </B></FONT>%s %8.2f <a href=\"%s\">%s</a>\n",
          state_color(row.state, G.cfg), state, values.c_str(), change, link.c_str(),
          shown.c_str());
  } else {
    print(G, "  %s %s %8.2f %s\n", state, values.c_str(), change, shown.c_str());
  }
}

// Only the seven count deltas are summed up here; a sum of the eLOC percentages would have no
// meaning, so that column gets no value.
void print_sum_line(const WorkSums& sums, const GlobalData& G) {
  std::array<long long, 7> totals = as_printable(sums.delta_totals);
  Form form = form_of(G.opt);
  if (form == Form::kCsv) {
    print(G, "%s,%s\n\n", "SubTotal", join(totals, "%lld", ',').c_str());
    return;
  }
  print_hyphen_rule(G);
  std::string values = join(totals, "%7lld", ' ');
  if (form == Form::kHtml) {
    const char* blue = G.cfg.html_blue_color.c_str();
    print(G, "<B><FONT COLOR=%s>  %s </FONT>%s<FONT COLOR=%s> %s</FONT></B>\n", blue, "Tot",
          values.c_str(), blue, "   Sum Total");
  } else {
    print(G, "  %s %s %s\n", "Tot", values.c_str(), "   Sum Total");
  }
}

// Divides the summed deltas by the length of the period in each unit. With 80 more LOC over one
// calendar week, this gives 2.0 per hour, 16 per day, 80 per week and 320 per month. All four
// lengths must be nonzero, which the caller ensures by testing the elapsed time.
void print_productivity(const WorkSums& sums, const WorkTimes& t, const GlobalData& G) {
  struct Unit {
    double length;
    const char* label;
  };
  const Unit units[] = {
      {t.hours, "Per Hour"}, {t.days, "Per Day"}, {t.weeks, "Per Week"}, {t.months, "Per Month"}};
  Form form = form_of(G.opt);
  const char* blue = G.cfg.html_blue_color.c_str();
  // The FONT tags overlap the loop turns: this one is closed after the first "Tot", the one opened
  // before each label is closed after the "Tot" of the next row, and the last is closed after the
  // loop. Changing one of these prints means changing the others.
  if (form == Form::kHtml) print(G, "<B><FONT COLOR=%s>", blue);
  for (const Unit& unit : units) {
    // The hourly row is recognised by its address, so the loop must iterate by reference and "Per
    // Hour" must stay first. It gets one decimal and, outside CSV, a blank line before it.
    bool hourly = &unit == &units[0];
    std::array<double, 7> rates = per_unit(sums.delta_totals, unit.length);
    if (form == Form::kCsv) {
      print(G, "%s,%s,%s\n", "Productivity", join(rates, hourly ? "%.1f" : "%.0f", ',').c_str(),
            unit.label);
      continue;
    }
    std::string values = join(rates, hourly ? "%7.1f" : "%7.0f", ' ');
    if (form == Form::kHtml) {
      print(G, hourly ? "\n  %s</FONT>" : "  %s</FONT>", "Tot");
      print(G, " %s<FONT COLOR=%s>    %s\n", values.c_str(), blue, unit.label);
    } else {
      print(G, hourly ? "\n  %s %s    %s\n" : "  %s %s    %s\n", "Tot", values.c_str(), unit.label);
    }
  }
  if (form == Form::kHtml) print(G, "</FONT></B>");
}

// The seven values under their labels, four on the first line and three on
// the second; `number` formats each value, `cyclo` the wider cyclomatic one.
template <typename T>
void print_seven_values(const std::array<T, 7>& values, const char* number, const char* cyclo,
                        const GlobalData& G) {
  // Both label tables must follow the order of WorkCounts::columns(), because label and value
  // share one index. Without their tags, the HTML labels are as wide as the plain ones.
  static const char* const kPlain[7] = {"  LOC      ", "  eLOC     ", "  lLOC     ", "  CycloCmp ",
                                        "  Comments ", "  Blanks   ", "  Lines    "};
  static const char* const kHtml[7] = {
      "  <B>LOC</B>      ", "  <B>eLOC</B>     ", "  <B>lLOC</B>     ", "  <B>CycloCmp</B> ",
      "  <B>Comments</B> ", "  <B>Blanks</B>   ", "  <B>Lines</B>    "};
  const char* const* labels = G.opt.html ? kHtml : kPlain;
  char text[64];
  for (size_t i = 0; i < values.size(); ++i) {
    // Index 3 is the cyclomatic value, whose format is two characters wider than the others.
    snprintf(text, sizeof text, i == 3 ? cyclo : number, values[i]);
    print(G, "%s%s", labels[i], text);
    if (i == 3 || i == 6) print(G, "\n");
  }
}

void print_work_counts(const WorkCounts& counts, const GlobalData& G) {
  print_seven_values(as_printable(counts), "%7lld", "%9lld", G);
}

void print_work_percents(const std::array<double, 7>& percents, const GlobalData& G) {
  print_seven_values(percents, "%7.2f", "%9.2f", G);
}

void print_totals(const WorkSums& sums, const GlobalData& G) {
  std::array<double, 7> percents = work_percents(sums.ancestor_totals, sums.latest_totals);
  Form form = form_of(G.opt);
  if (form == Form::kCsv) {
    print(G, "\nTotals,LOC,eLOC,lLOC,Cyclo,Comment,Blanks,Lines\n");
    print(G, "Ancestor,%s\n", join(as_printable(sums.ancestor_totals), "%lld", ',').c_str());
    print(G, "Latest,%s\n", join(as_printable(sums.latest_totals), "%lld", ',').c_str());
    // The row named Delta holds percentages, not differences: a LOC total going from 54 to 46
    // appears as -14.8.
    print(G, "Delta,%s\n\n", join(percents, "%.1f", ',').c_str());
    return;
  }
  const char* open = form == Form::kHtml ? "<B>" : "";
  const char* close = form == Form::kHtml ? "</B>" : "";
  print(G, "\n  %sTotal Metrics Historical Source Files%s\n", open, close);
  print_work_counts(sums.ancestor_totals, G);
  print(G, "\n  %sTotal Metrics Present Source Files%s\n", open, close);
  print_work_counts(sums.latest_totals, G);
  // In the format, `%%` prints the percent sign and the `%s` right after it takes the closing tag.
  print(G, "\n  %sTotal Metrics Differential From Historic Basis in Percent %%%s\n", open, close);
  print_work_percents(percents, G);
}

// Name and date come from `entry`, so the caller decides which snapshot they describe. The list
// takes ownership of the row, and `row` is empty after the insert.
void add_row(WorkRowList& rows, const WorkEntry& entry, WorkState state, const WorkCounts& delta,
             int64_t size_delta, float change) {
  auto row = std::make_unique<WorkRow>();
  row->name = entry.name;
  row->mtime = entry.mtime;
  row->size_delta = size_delta;
  row->delta = delta;
  row->eloc_change = change;
  row->state = state;
  rows.insert(SortKey::kName, std::move(row));
}

}  // namespace

// The names are string literals, so callers may keep the pointer.
const char* work_state_name(WorkState state) {
  switch (state) {
    case WorkState::kEqual:
      return "Equ";
    case WorkState::kRemoved:
      return "Rem";
    case WorkState::kModified:
      return "Mod";
    case WorkState::kNew:
      break;
  }
  return "New";
}

// The first pass walks the ancestor and settles removed and matched files; the second takes the
// latest entries left unmarked as new, so the order of the passes matters. The sums are added to,
// never reset, so they should start at zero, and the `matched` flags should start false. Each step
// then keeps delta_totals equal to latest_totals minus ancestor_totals.
void compare_work_lists(WorkList& ancestor, WorkList& latest, WorkRowList& rows, WorkSums& sums) {
  for (const auto& old_entry : ancestor.records()) {
    sums.ancestor_totals += old_entry->counts;
    WorkEntry* now = latest.find(old_entry->name);
    if (now == nullptr) {
      // Subtracting from empty counts negates them: a removed file with 20 LOC contributes -20.
      // Its eLOC change is a fixed -100, even if it had no eLOC.
      WorkCounts delta = WorkCounts{} - old_entry->counts;
      sums.delta_totals += delta;
      sums.size_delta -= old_entry->size;
      add_row(rows, *old_entry, WorkState::kRemoved, delta, -old_entry->size, -100.0f);
      continue;
    }
    sums.latest_totals += now->counts;
    now->matched = true;
    WorkCounts delta = now->counts - old_entry->counts;
    int64_t size_delta = now->size - old_entry->size;
    sums.delta_totals += delta;
    sums.size_delta += size_delta;
    // Only the seven counts decide the state. A file whose size or date differs but whose counts
    // agree is still equal, though its size delta enters the sums.
    WorkState state = delta == WorkCounts{} ? WorkState::kEqual : WorkState::kModified;
    add_row(rows, *now, state, delta, size_delta, eloc_change(delta.eloc, old_entry->counts.eloc));
  }
  for (const auto& new_entry : latest.records()) {
    if (new_entry->matched) continue;
    sums.latest_totals += new_entry->counts;
    sums.delta_totals += new_entry->counts;
    sums.size_delta += new_entry->size;
    add_row(rows, *new_entry, WorkState::kNew, new_entry->counts, new_entry->size, 100.0f);
  }
}

WorkTimes work_times(int64_t ancestor_created, int64_t latest_created) {
  WorkTimes t;
  int64_t difference = 0;
  // The builtin reports a difference that does not fit 64 bits. In that case the subtraction is
  // done in double, which loses precision but neither overflows nor wraps.
  t.elapsed = __builtin_sub_overflow(latest_created, ancestor_created, &difference)
                  ? static_cast<double>(latest_created) - static_cast<double>(ancestor_created)
                  : static_cast<double>(difference);
  // The factor is 5/7, turning calendar days into working days. Seven calendar days are 604800
  // seconds, which give 5 days, 40 hours, 1 week and 0.25 month. Weeks and months divide by
  // calendar lengths and need no factor.
  t.days = t.elapsed / 86400.0 * 0.7142857142857143;
  t.hours = t.days * 8.0;
  t.weeks = t.elapsed / 604800.0;
  t.months = t.elapsed / 2419200.0;
  return t;
}

std::array<double, 7> work_percents(const WorkCounts& ancestor, const WorkCounts& latest) {
  // The zero initialisation supplies the result for the columns skipped below.
  std::array<double, 7> percents{};
  std::array<int64_t, 7> before = ancestor.columns();
  std::array<int64_t, 7> after = latest.columns();
  for (size_t i = 0; i < percents.size(); ++i) {
    // Unlike the eLOC change of a single file, a total without a positive base yields 0, not 100.
    if (before[i] <= 0) continue;
    percents[i] =
        static_cast<double>(after[i] - before[i]) / static_cast<double>(before[i]) * 100.0;
  }
  return percents;
}

void print_work_differential(const std::string& ancestor, const std::string& latest,
                             const GlobalData& G, bool standalone, const std::string& latest_path) {
  Form form = form_of(G.opt);
  // CSV output gets its own header whether or not the report is standalone.
  if (form == Form::kCsv) {
    print_csv_header(G);
  } else if (standalone) {
    print_report_header(G.report, G);
  } else {
    print_hyphen_rule(G);
  }
  print_title(G);

  WorkList ancestor_work_list, latest_work_list;
  WorkRowList rows;
  WorkSums sums;
  WorkTimes times;
  int64_t ancestor_created = 0, latest_created = 0;
  bool loaded = false;
  // The latest file is read only after the ancestor has loaded, so at most one of the two errors
  // is printed. The second message names `latest` even when the data was read from `latest_path`.
  if (!load_work_file(ancestor, ancestor_created, ancestor_work_list, G)) {
    print(G, "\n  Error: Failed to load work file, %s\n", ancestor.c_str());
  } else if (!load_work_file(latest_path.empty() ? latest : latest_path, latest_created,
                             latest_work_list, G)) {
    print(G, "\n  Error: Failed to load work file, %s\n", latest.c_str());
  } else {
    loaded = true;
    times = work_times(ancestor_created, latest_created);
  }
  if (loaded) {
    // Snapshots with the same creation time have no period to show, so the block is left out.
    if (times.elapsed != 0.0) {
      print_time_block(ancestor, ancestor_created, latest, latest_created, times, G);
    }
    print_work_columns(G);
    compare_work_lists(ancestor_work_list, latest_work_list, rows, sums);
    for (const auto& row : rows.records())
      print_work_row(*row, G);
  }
  // The sums and totals are printed after a failed load too, and then show zeros, because nothing
  // was compared.
  print_sum_line(sums, G);
  // The elapsed time is zero for equal creation times and also after a failed load, so this test
  // keeps the rates from dividing by zero.
  if (times.elapsed != 0.0) print_productivity(sums, times, G);
  print_totals(sums, G);
  if (standalone && form != Form::kCsv) print(G, "\n  %s%s\n\n", kUnderscores36, kUnderscores36);
}

}  // namespace kdl
