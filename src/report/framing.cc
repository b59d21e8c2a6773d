/*
 * Lays out the pieces the reports share: the opening header, centred banners and titles, HTML link
 * targets, and names fitted for display. One helper builds each centred line as a finished string,
 * which then goes to `G.report` or, for the report header, to the stream the caller passes.
 * `G.opt.html` switches between plain text and markup, while `G.cfg` supplies the colours and the
 * wrapping and link settings. Names are wrapped before they are escaped, and link paths are
 * resolved before they are encoded.
 */
#include "report/framing.h"

#include <cctype>
#include <cstring>
#include <ctime>

#include "driver/global_data.h"
#include "report/output.h"

namespace kdl {

const char* const kUnderscores36 = "____________________________________";
const char* const kHyphens36 = "------------------------------------";

// If the time cannot be written as a date, a bare line end comes back, so the "Run Date" line,
// whose format has no line end of its own, is still finished.
std::string ctime_now() {
  std::string text = asctime_text(time(nullptr));
  return text.empty() ? "\n" : text;
}

std::string asctime_text(time_t when) {
  // ctime_r needs room for at least 26 bytes, and the text it writes already ends in a line end.
  char buffer[64];
  if (ctime_r(&when, buffer) == nullptr) return std::string();
  return buffer;
}

namespace {

// `printed` after the blanks that centre `measured`, and a line end.
std::string centred_line(std::string_view measured, std::string_view printed) {
  // Half the measured length is taken from 37, and one more blank is added in front. "~~ Macro
  // Metrics ~~" has 19 characters, so half is 9, extra is 28 and 29 blanks precede it. From 74
  // characters on, just the single blank remains.
  int half = static_cast<int>(measured.size() / 2);
  int extra = 37 - half;
  std::string line(1 + (extra > 0 ? extra : 0), ' ');
  line.append(printed.data(), printed.size());
  line += '\n';
  return line;
}

// A banner and the test on the options that selects it. The lambdas in the table capture nothing,
// which is what lets them convert to plain function pointers.
struct BannerRow {
  const char* text;
  bool (*selected)(const Options&);
};

// The per-file section banners, in the order they are announced.
const BannerRow kSectionBanners[] = {
    {"~~ Macro Metrics ~~", [](const Options& o) { return o.rpt_macros && !o.rpt_notices; }},
    {"~~ Function Metrics ~~",
     [](const Options& o) { return o.rpt_function_names || o.rpt_functions; }},
    {"~~ Class Metrics ~~", [](const Options& o) { return o.rpt_classes != 0; }},
    {"~~ Template Identification ~~", [](const Options& o) { return o.rpt_template != 0; }},
    {"~~ Determine Source vs. LOC Algorithms ~~",
     [](const Options& o) { return o.rpt_determine != 0; }},
    {"~~ Comment Documentation ~~", [](const Options& o) { return o.rpt_comment_doc != 0; }},
    {"~~ Complexity Analysis ~~", [](const Options& o) { return o.rpt_complexity != 0; }},
    {"~~ Quality Analysis ~~", [](const Options& o) { return o.rpt_notices != 0; }},
    {"~~ Memory Allocation/De-allocation Metrics ~~",
     [](const Options& o) { return o.rpt_memory != 0; }},
    {"~~ Literal String Extraction Mode ~~",
     [](const Options& o) { return o.extract_strings != 0; }},
    {"~~ Comment Extraction Mode ~~", [](const Options& o) { return o.extract_comments != 0; }},
};

void print_html_body_tag(FILE* stream, const Settings& s) {
  // The three text colours count as one set: if one of them is empty, the built-in values replace
  // all three. The background is decided separately.
  bool colours_set =
      !s.html_text_color.empty() && !s.html_vlink_color.empty() && !s.html_link_color.empty();
  if (!s.html_background_color.empty()) {
    if (colours_set) {
      fprintf(stream, "<BODY BGCOLOR=%s TEXT=%s, VLINK=%s, LINK=%s>\n",
              s.html_background_color.c_str(), s.html_text_color.c_str(),
              s.html_vlink_color.c_str(), s.html_link_color.c_str());
    } else {
      fprintf(stream, "<BODY BGCOLOR=%s TEXT=#000000 VLINK=#660099 LINK=#0000EE>\n",
              s.html_background_color.c_str());
    }
  } else if (colours_set) {
    fprintf(stream, "<BODY TEXT=%s, VLINK=%s, LINK=%s>\n", s.html_text_color.c_str(),
            s.html_vlink_color.c_str(), s.html_link_color.c_str());
  } else {
    fprintf(stream, "<BODY TEXT=#000000 VLINK=#660099 LINK=#0000EE>\n");
  }
}

}  // namespace

void print_centered(const GlobalData& G, std::string_view text) {
  print_centered_markup(G, text, text);
}

void print_centered_markup(const GlobalData& G, std::string_view measured,
                           std::string_view printed) {
  // Written by length and not as a format, so a percent sign in a title prints as it stands.
  std::string line = centred_line(measured, printed);
  fwrite(line.data(), 1, line.size(), G.report);
}

void print_section_title(const GlobalData& G, std::string_view title) {
  // The centred line brings its own line end, so the closing tags land at the start of the next
  // line.
  if (G.opt.html) {
    print(G, "<B><FONT COLOR=%s>", G.cfg.html_header_color.c_str());
    print_centered(G, title);
    print(G, "</FONT></B>");
  } else {
    print_centered(G, title);
  }
}

void print_banner_title(const GlobalData& G, std::string_view title) {
  if (G.opt.html) {
    print(G, "<FONT COLOR=%s><B>", G.cfg.html_header_color.c_str());
    print_centered(G, title);
    print(G, "</B></FONT>");
  } else {
    print_centered(G, title);
  }
}

void print_report_header(FILE* stream, const GlobalData& G) {
  std::string title = centred_line("Kodalin for C, C++ and Java", "Kodalin for C, C++ and Java");
  if (G.opt.html) {
    std::string version = std::string("Brontal Version ") + kVersion;
    fprintf(stream, "<HTML><HEAD><TITLE>Kodalin %s</TITLE></HEAD><BODY><PRE><P>", kVersion);
    print_html_body_tag(stream, G.cfg);
    fprintf(stream, "\n<FONT COLOR=%s><B>\n", G.cfg.html_blue_color.c_str());
    fprintf(stream, "%s%s", title.c_str(), centred_line(version, version).c_str());
    fprintf(stream, "</B></FONT>\n");
    fprintf(stream, "<B>Run Date</B>: %s", ctime_now().c_str());
  } else {
    std::string version = std::string("Version ") + kVersion;
    fprintf(stream, "\n%s%s", title.c_str(), centred_line(version, version).c_str());
    fprintf(stream, "Run Date: %s", ctime_now().c_str());
  }
  fprintf(stream, "  %s%s\n\n", kUnderscores36, kUnderscores36);
  // The banners go to `G.report`, while the lines above go to `stream`; they follow each other in
  // one report when both are the same stream.
  print_section_banners(G);
}

void print_section_banners(const GlobalData& G) {
  const Options& o = G.opt;
  if (o.notice_style_vs && o.notice_listing) {
    print_centered(G, "Visual Studio Code Quality Notices");
    print(G,
          "\n  Double click any notice in the Visual Studio output window to\n"
          "  jump to the specified line number\n\n");
  }
  // The Visual Studio heading above still appears in a totals-only run; the section banners do
  // not.
  if (o.totals_only) return;
  for (const BannerRow& row : kSectionBanners) {
    if (row.selected(o)) print_section_title(G, row.text);
  }
}

void print_project_banner(const GlobalData& G, int files) {
  print(G, "\n");
  std::string plain = "~~ Project Analysis For " + std::to_string(files) + " Files ~~";
  if (G.opt.html) {
    char printed[256];
    snprintf(printed, sizeof printed, "%s<FONT COLOR=%s>%d</FONT>%s", "<B>~~ Total Metrics For ",
             G.cfg.html_red_color.c_str(), files, " Files ~~</B>");
    // Centring uses the plain form because tags would count as width. For 12 files it has 35
    // characters, which gives 21 blanks.
    print_centered_markup(G, plain, printed);
  } else {
    print_centered(G, plain);
  }
}

std::string link_path(std::string& path, const GlobalData& G) {
  // This changes the caller's string, and it removes one separator at most.
  if (!path.empty() && (path.back() == '/' || path.back() == '\\')) path.pop_back();
  // A colon in second place marks a drive path such as "C:/x", which is returned as it is, like a
  // path with a leading slash.
  if ((!path.empty() && path[0] == '/') || (path.size() > 1 && path[1] == ':')) return path;
  if (G.cfg.relative_html_links) return path;
  if (path.size() > 1 && path[0] == '.' && (path[1] == '/' || path[1] == '\\')) {
    // Dropping just the dot keeps the separator: with "/w" as the working directory, "./a.c"
    // becomes "/w/a.c".
    return G.cwd + path.substr(1);
  }
  return G.cwd + "/" + path;
}

std::string html_file_link(std::string& path, const GlobalData& G) {
  std::string target = percent_encode(link_path(path, G));
  return G.cfg.relative_html_links ? target : "file://" + target;
}

std::string percent_encode(std::string_view path) {
  static const char kHex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(path.size());
  for (char c : path) {
    // A plain char may be negative, which isalnum does not accept and which would give a negative
    // index into kHex below.
    unsigned char byte = static_cast<unsigned char>(c);
    if (isalnum(byte) || strchr("-._~/", c) != nullptr) {
      out += c;
    } else {
      out += '%';
      // The high half of the byte comes first: 0xE9 gives 14 and 9, written "%E9".
      out += kHex[byte >> 4];
      out += kHex[byte & 15];
    }
  }
  return out;
}

std::string report_text(std::string_view text, const GlobalData& G) {
  return G.opt.html ? html_escape(text) : std::string(text);
}

std::string shown_name(const GlobalData& G, std::string_view name, int width, int indent) {
  // Wrapping first makes the width count characters of the name, not of its entities, and keeps a
  // line break from splitting an "&lt;".
  return report_text(wrap_name(name, width, indent, G), G);
}

std::string wrap_name(std::string_view name, int width, int indent, const GlobalData& G) {
  // The test for a width of zero or less also protects the division and the remainder below.
  if (width <= 0 || static_cast<int>(name.size()) <= width || !G.cfg.wrap_long_names) {
    return std::string(name);
  }
  std::string out;
  out.reserve(name.size() + (name.size() / width + 1) * (indent + 1));
  for (size_t i = 0; i < name.size(); ++i) {
    // `indent` must not be negative, since append takes an unsigned count. "abcdefg" with width 3
    // and indent 2 becomes "abc", "  def" and "  g"; continuation lines hold `width` characters
    // after the indent.
    if (i > 0 && i % width == 0) {
      out += '\n';
      out.append(indent, ' ');
    }
    out += name[i];
  }
  return out;
}

// Quotes pass through unchanged, so the result suits text between tags, not a quoted attribute
// value.
std::string html_escape(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    switch (c) {
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '&':
        out += "&amp;";
        break;
      default:
        out += c;
    }
  }
  return out;
}

}  // namespace kdl
