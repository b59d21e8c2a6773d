#include "inherit/tree_report.h"

#include <algorithm>
#include <string>
#include <vector>

#include "driver/global_data.h"
#include "inherit/forest.h"
#include "notices/emission.h"
#include "report/csv.h"
#include "report/framing.h"
#include "report/output.h"

namespace kdl {

namespace {

/// How the report is written: the tree lines differ in all three styles.
enum class TreeStyle { kText, kHtml, kCsv };

TreeStyle tree_style(const Options& o) {
  if (o.csv_output) return TreeStyle::kCsv;
  return o.html ? TreeStyle::kHtml : TreeStyle::kText;
}

// A name as shown: escaped in HTML, where a template argument list would
// otherwise be read as markup.
std::string shown_name(TreeStyle style, const std::string& name) {
  return style == TreeStyle::kHtml ? html_escape(name) : name;
}

// A child line is indented by two blanks and two more a level.
int64_t child_indent(const InheritanceNode& node) {
  return 2 + 2 * static_cast<int64_t>(node.depth);
}

// The indent of a deep node can be long (two blanks a level), so it is
// written from a block of blanks rather than one at a time.
void print_spaces(const GlobalData& G, int64_t count) {
  static const std::string kBlanks(1 << 16, ' ');
  while (count > 0) {
    size_t chunk = std::min(static_cast<size_t>(count), kBlanks.size());
    fwrite(kBlanks.data(), 1, chunk, G.report);
    count -= static_cast<int64_t>(chunk);
  }
}

void print_html_node(const GlobalData& G, const InheritanceNode& node, int children) {
  const Settings& c = G.cfg;
  std::string name = html_escape(node.name);
  if (node.depth == 0) {
    print(G,
          "\n  <B>+ <FONT COLOR=%s>%s</FONT></B> [<FONT COLOR=%s>D%d</FONT>.<FONT "
          "COLOR=%s>C%d</FONT>]<br>",
          c.html_red_color.c_str(), name.c_str(), c.html_blue_color.c_str(), node.depth,
          c.html_green_color.c_str(), children);
    return;
  }
  print_spaces(G, child_indent(node));
  print(G, "<B>-</B> %s [<FONT COLOR=%s>D%d</FONT>.<FONT COLOR=%s>C%d</FONT>]\n", name.c_str(),
        c.html_blue_color.c_str(), node.depth, c.html_green_color.c_str(), children);
}

// The text line, or in CSV two fields: the indented name and its figures.
// A name that needs quoting in CSV quotes the whole first field.
void print_plain_node(const GlobalData& G, TreeStyle style, const InheritanceNode& node,
                      int children) {
  bool csv = style == TreeStyle::kCsv;
  const char* format = csv ? "%s%s, [D%d.C%d]\n" : "%s%s [D%d.C%d]\n";
  const char* marker = node.depth == 0 ? "  + " : "- ";
  int64_t indent = node.depth == 0 ? 0 : child_indent(node);
  if (node.depth == 0) print(G, "\n");
  if (csv && csv_text(node.name) != node.name) {
    std::string field(static_cast<size_t>(indent), ' ');
    field += marker;
    field += node.name;
    print(G, format, "", csv_text(field).c_str(), node.depth, children);
    return;
  }
  print_spaces(G, indent);
  print(G, format, marker, node.name.c_str(), node.depth, children);
}

// Counts one node into the figures and prints its line; then its notices.
void visit_node(GlobalData& G, TreeStyle style, const InheritanceNode& node,
                TreeStatistics& stats) {
  int32_t children = static_cast<int32_t>(node.children.size());
  stats.class_total++;
  stats.depth_sum += node.depth;
  if (node.depth > stats.max_depth) stats.max_depth = node.depth;
  if (children > 0) {
    stats.children_sum += children;
    if (children > stats.max_children) stats.max_children = children;
  }
  if (node.depth == 0) {
    stats.base_total++;
  } else {
    stats.derived_total++;
  }
  if (!G.opt.total_profile) {
    if (style == TreeStyle::kHtml) {
      print_html_node(G, node, children);
    } else {
      print_plain_node(G, style, node, children);
    }
  }
  const Settings& c = G.cfg;
  if (node.depth > c.max_inheritance_depth) {
    raise_notice_in(G, node.file, NoticeId::k40, node.line, node.line, c.max_inheritance_depth);
  }
  if (children > c.max_child_classes) {
    raise_notice_in(G, node.file, NoticeId::k41, node.line, node.line, c.max_child_classes);
  }
}

// Every node in pre-order, roots and children by name. The walk keeps its
// own stack, so a chain of any depth needs no deep recursion.
TreeStatistics walk_forest(GlobalData& G, TreeStyle style, InheritanceForest& forest) {
  TreeStatistics stats;
  std::vector<InheritanceNode*> roots = forest.sorted_roots();
  std::vector<InheritanceNode*> stack(roots.rbegin(), roots.rend());
  while (!stack.empty()) {
    InheritanceNode* node = stack.back();
    stack.pop_back();
    if (node->name.empty() || node->name[0] == ' ') continue;  // with its whole subtree
    visit_node(G, style, *node, stats);
    InheritanceForest::sort_children(*node);
    stack.insert(stack.end(), node->children.rbegin(), node->children.rend());
  }
  return stats;
}

double quotient(int64_t a, int64_t b) {
  return b > 0 ? static_cast<double>(a) / static_cast<double>(b) : 0.0;
}

void print_label(const GlobalData& G, TreeStyle style, const char* label) {
  print(G, style == TreeStyle::kHtml ? "  <B>%s</B> " : "  %s ", label);
}

void print_count(const GlobalData& G, TreeStyle style, const char* label, int32_t value) {
  print_label(G, style, label);
  print(G, "%d\n", value);
}

void print_average(const GlobalData& G, TreeStyle style, const char* label, double value) {
  print_label(G, style, label);
  print(G, "%-6.2f\n", value);
}

void print_statistics(const GlobalData& G, TreeStyle style, const TreeStatistics& s) {
  print(G, "\n");
  print_count(G, style, "Total Classes        :", s.class_total);
  print_count(G, style, "Total Base Classes   :", s.base_total);
  print_count(G, style, "Total Derived Classes:", s.derived_total);
  print_average(G, style, "Derived/Based Ratio  :", quotient(s.derived_total, s.base_total));
  print(G, "\n");
  print_count(G, style, "Maximum Depth of Inheritance:", s.max_depth);
  print_average(G, style, "Average Depth of Inheritance:", quotient(s.depth_sum, s.class_total));
  print(G, "\n");
  print_count(G, style, "Maximum Number of Child Classes:", s.max_children);
  print_average(G, style,
                "Average Number of Child Classes:", quotient(s.children_sum, s.class_total));
}

// A class without a base that was already in the tree; in CSV the line is
// one field, quoted when the name needs it.
void print_duplicate_root(const GlobalData& G, TreeStyle style, const std::string& name) {
  std::string line =
      "**** Duplicate Root Node: " + shown_name(style, name) + " - Inheritance (null)";
  if (style == TreeStyle::kCsv) line = csv_text(line);
  print(G, "%s\n", line.c_str());
}

void print_tree_title(const GlobalData& G, const char* title) {
  print(G, "\n  %s%s\n\n", kHyphens36, kHyphens36);
  print_banner_title(G, title);
}

void print_lost_children(const GlobalData& G, TreeStyle style, const InheritanceForest& forest) {
  print_tree_title(G, "~~ Parents Not Found - Inheritance Tree ~~");
  print(G, "\n");
  const char* format = style == TreeStyle::kHtml ? "<B>Lost Child Node</B>: %s  Parent: %s\n"
                                                 : "Lost Child Node: %s  Parent: %s\n";
  for (const LostChildEntry* entry : forest.lost_children()) {
    print(G, format, shown_name(style, entry->name).c_str(),
          shown_name(style, entry->parent).c_str());
  }
}

}  // namespace

TreeStatistics print_inheritance_tree(GlobalData& G) {
  if (G.class_list.empty()) return {};
  const Options& o = G.opt;
  TreeStyle style = tree_style(o);
  bool silent = o.total_profile != 0;
  if (!o.csv_output && !silent) print_tree_title(G, "~~ Class Inheritance Tree ~~");
  if (!silent) {
    print(G, "\n  D - Depth where base class depth = 0\n  C - Number of direct child classes\n");
  }

  InheritanceForest forest;
  std::vector<std::string> duplicates = build_inheritance_forest(G.class_list.records(), forest);
  if (!silent) {
    for (const std::string& name : duplicates)
      print_duplicate_root(G, style, name);
  }
  forest.resolve_lost_children();

  TreeStatistics stats = walk_forest(G, style, forest);
  if (!silent) print_statistics(G, style, stats);
  if (!o.csv_output && !silent && forest.lost_count() > 0) print_lost_children(G, style, forest);
  return stats;
}

}  // namespace kdl
