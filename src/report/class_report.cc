/*
 * Prints the heading and metric lines of classes and the begin and end blocks of namespaces, in
 * plain or HTML form as G.opt.html chooses. The class printers take their label from the open
 * class in G.scan through class_label, then use the single name line or, while template_flag is
 * set, the form with the template header. They write the tidied name and template text back to the
 * scan state, so they need a mutable G. Name widths and indents add up to 74 columns throughout.
 */
#include "report/class_report.h"

#include <cstring>

#include "driver/global_data.h"
#include "report/file_report.h"
#include "report/framing.h"
#include "report/markup.h"
#include "report/output.h"

namespace kdl {

namespace {

// How a class is shown: its label, the name after any "Interface-" prefix.
struct ClassLabel {
  bool interface;
  bool nested;
  std::string name;
};

// The label of the open class; its name loses a trailing line end.
ClassLabel class_label(GlobalData& G) {
  ScanState& s = G.scan;
  // A reference, so the line end is stripped from the scan state itself. The label below holds its
  // own copy, and any prefix stays in the stored name.
  std::string& name = s.cls.current.name;
  strip_line_end(name);
  ClassLabel label{false, s.cls.nindex >= 0, name};
  if (name.find("Interface-") != std::string::npos) {
    label.interface = true;
    // Everything up to the first hyphen goes: "Interface-Shape" becomes "Shape", and the flag
    // keeps the fact that it is an interface.
    label.name = name.substr(name.find('-') + 1);
  }
  return label;
}

// The class or interface name line; `padded` gives the HTML interface name
// its 46-character field.
void print_name_line(const GlobalData& G, const ClassLabel& l, const char* lead, bool padded) {
  const char* colour = G.cfg.html_class_color.c_str();
  const char* title = l.interface ? (l.nested ? "Nested Interface" : "Interface")
                                  : (l.nested ? "Nested Class" : "Class");
  // Each indent is the length of the plain label, and the width is what remains of 74: "  Nested
  // Class: " takes 16 and leaves 58, "  Interface: " takes 13 and leaves 61. If a title changes,
  // its pair of numbers must follow.
  int width = l.interface ? (l.nested ? 54 : 61) : (l.nested ? 58 : 65);
  int indent = l.interface ? (l.nested ? 20 : 13) : (l.nested ? 16 : 9);
  std::string name = shown_name(G, l.name, width, indent);
  if (G.opt.html) {
    const char* format = l.interface && padded
                             ? "%s  <B>%s</B>: <FONT COLOR=%s><B>%-46s</B></FONT>\n"
                             : "%s  <B>%s</B>: <FONT COLOR=%s><B>%s</B></FONT>\n";
    print(G, format, lead, title, colour, name.c_str());
  } else {
    print(G, "%s  %s: %s\n", lead, title, name.c_str());
  }
}

// The two-line form with the template header; the template line of a nested
// class is indented by `nested_indent`.
void print_with_template(GlobalData& G, const ClassLabel& l, int nested_indent) {
  ScanState& s = G.scan;
  // The cleaned text is stored back, so a later print of the same header starts from it. Nothing
  // on this path clears template_flag.
  s.cls.tmpl.template_text = clean_template_text(s.cls.tmpl.template_text);
  int width = l.nested ? 58 : 65;
  int indent = l.nested ? 16 : 9;
  std::string name = shown_name(G, l.name, width, indent);
  std::string text = shown_name(G, s.cls.tmpl.template_text, width, indent);
  const char* title = l.nested ? "Nested Class" : "Class";
  std::string pad(l.nested ? nested_indent : 9, ' ');
  if (G.opt.html) {
    print(G, "  <B>%s</B>: <FONT COLOR=%s><B>%s</B></FONT>\n%s<FONT COLOR=%s><B>%s</B></FONT>\n",
          title, G.cfg.html_class_color.c_str(), name.c_str(), pad.c_str(),
          G.cfg.html_teal_color.c_str(), text.c_str());
  } else {
    print(G, "  %s: %s\n%s%s\n", title, name.c_str(), pad.c_str(), text.c_str());
  }
}

void print_count_line(const GlobalData& G, const char* plain, const char* html, int pub, int prot,
                      int priv) {
  // The plain labels passed in are both 13 characters long, so the columns of methods and
  // attributes line up. With the fields below, a plain line comes to 74 columns.
  print(G, "%s", G.opt.html ? html : plain);
  if (G.opt.html) {
    print(G, "  <B>Publ</B> %-7d  <B>Prot</B> %-7d  <B>Private</B> %-7d  <B>Total</B> %8d\n", pub,
          prot, priv, pub + prot + priv);
  } else {
    print(G, "  Publ %-7d  Prot %-7d  Private %-7d  Total %8d\n", pub, prot, priv,
          pub + prot + priv);
  }
}

}  // namespace

void print_class_begin(GlobalData& G, int line) {
  if (G.opt.totals_only) return;
  ClassLabel l = class_label(G);
  if (G.opt.rpt_notices) {
    const char* marker = l.interface ? (l.nested ? "Nested Interface Begin" : "Interface Begin")
                                     : (l.nested ? "Nested Class Begin" : "Class Begin");
    print_section_marker(G, line, marker);
  }
  if (G.scan.cls.tmpl.template_flag) {
    print_with_template(G, l, 16);
  } else {
    print_name_line(G, l, "", true);
  }
}

void print_class_header(GlobalData& G) {
  if (G.opt.totals_only) return;
  ClassLabel l = class_label(G);
  if (G.opt.rpt_comment_doc) print(G, "\n");
  if (G.scan.cls.tmpl.template_flag) {
    print_with_template(G, l, 9);
  } else {
    print_name_line(G, l, "", false);
  }
  if (G.opt.rpt_comment_doc) print(G, "  %s%s\n", kHyphens36, kHyphens36);
  if (G.opt.rpt_notices) print(G, "\n");
}

void print_class_repeat(GlobalData& G) {
  if (G.opt.totals_only) return;
  // Leaves the template header out even when template_flag is set. The leading line end sets the
  // name apart from what came before.
  print_name_line(G, class_label(G), "\n", false);
}

void print_inheritance_line(const GlobalData& G, const std::string& text) {
  std::string wrapped = shown_name(G, text, 59, 15);
  if (G.opt.html) {
    print(G, "  <B>Inheritance</B>: <FONT COLOR=%s><B>%s</B></FONT>\n",
          G.cfg.html_blue_color.c_str(), wrapped.c_str());
  } else {
    print(G, "  Inheritance: %s\n", wrapped.c_str());
  }
}

void print_methods_line(const GlobalData& G, int pub, int prot, int priv) {
  print_count_line(G, "  Methods    ", "  <B>Methods</B>    ", pub, prot, priv);
}

void print_attributes_line(const GlobalData& G, int pub, int prot, int priv) {
  print_count_line(G, "  Attributes ", "  <B>Attributes</B> ", pub, prot, priv);
}

void print_classes_line(const GlobalData& G, int classes, int functions) {
  // With no classes the average is 0.00 instead of a division by zero; 7 functions in 2 classes
  // give 3.50.
  double average = classes > 0 ? static_cast<double>(functions) / classes : 0.0;
  if (G.opt.html) {
    print(
        G,
        "  <B>Total Classses</B> %-10d  <B>Total Functions</B> %-6d  <B>Avg Func/Class</B> %6.2f\n",
        classes, functions, average);
  } else {
    print(G, "  Total Classses %-10d  Total Functions %-6d  Avg Func/Class %6.2f\n", classes,
          functions, average);
  }
}

void print_namespace_block(const GlobalData& G, bool begin) {
  const Options& o = G.opt;
  if (o.totals_only || !(o.rpt_classes || o.rpt_comment_doc)) return;
  const ScanState& s = G.scan;
  bool java = s.lex.lang_java != 0;
  // With notices on, an end block gets a blank line before it in any case, a begin block only once
  // the file has a notice.
  if (o.rpt_comment_doc || (o.rpt_notices && (G.file.notice_count > 0 || !begin))) print(G, "\n");
  // An empty name means file scope except in Java, where the package label is printed with nothing
  // after it.
  std::string name =
      s.ns.namespace_name.empty() && !java ? "Anonymous - File Scope" : s.ns.namespace_name;
  int width = java ? (begin ? 57 : 59) : (begin ? 55 : 57);
  int indent = java ? (begin ? 17 : 15) : (begin ? 19 : 17);
  std::string wrapped = wrap_name(name, width, indent, G);
  const char* label = java ? (begin ? "Package Begin" : "Package End")
                           : (begin ? "Namespace Begin" : "Namespace End");
  if (o.html) {
    print(G, "  <B>%s</B>: <FONT COLOR=%s><B>%s</B></FONT>\n", label,
          G.cfg.html_notice_color.c_str(), wrapped.c_str());
  } else {
    print(G, "  %s: %s\n", label, wrapped.c_str());
  }
  if (!o.rpt_notices) print(G, "\n");
  if (o.rpt_comment_doc) print(G, "  %s%s\n", kHyphens36, kHyphens36);
}

}  // namespace kdl
