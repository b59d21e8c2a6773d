/*
 * Puts bold tags around report labels and tidies names and template headers taken from source
 * text. Labels are written once in plain form, and the HTML form is derived from them.
 */
#include "report/markup.h"

#include <cstdarg>

#include "driver/global_data.h"
#include "report/framing.h"
#include "report/output.h"

namespace kdl {

std::string bold_label(std::string_view plain, BoldTo end) {
  size_t start = plain.find_first_not_of(' ');
  if (start == std::string_view::npos) return std::string(plain);
  size_t colon = plain.find(':', start);
  if (colon == std::string_view::npos) return std::string(plain);
  // For "  Code ...: 5", kColon gives "  <B>Code ...:</B> 5" and kDots gives "  <B>Code</B> ...:
  // 5". Without dots before the colon, kDots stops just short of the colon.
  size_t cut = colon + 1;
  if (end == BoldTo::kDots) {
    size_t dots = plain.find(" .", start);
    cut = dots != std::string_view::npos && dots < colon ? dots : colon;
  }
  std::string bold(plain.substr(0, start));
  bold += "<B>";
  bold += plain.substr(start, cut - start);
  bold += "</B>";
  bold += plain.substr(cut);
  return bold;
}

std::string label_text(const GlobalData& G, std::string_view plain, BoldTo end) {
  return G.opt.html ? bold_label(plain, end) : std::string(plain);
}

void print_labelled(const GlobalData& G, const char* plain_format, ...) {
  va_list args;
  va_start(args, plain_format);
  if (G.opt.html) {
    // The tags go into the format before the arguments are filled in, so a colon inside an
    // argument cannot move them.
    vprint(G, bold_label(plain_format, BoldTo::kColon).c_str(), args);
  } else {
    vprint(G, plain_format, args);
  }
  va_end(args);
}

void strip_line_end(std::string& name) {
  while (!name.empty() && (name.back() == '\n' || name.back() == '\r'))
    name.pop_back();
}

std::string clean_template_text(std::string_view text) {
  std::string out;
  for (char c : text) {
    // "T,\n\tU {" becomes "T, U ": the blank added after a comma replaces the dropped line break.
    if (c == '\n' || c == '\r' || c == '\t' || c == '{') continue;
    out += c;
    if (c == ',') out += ' ';
  }
  return out;
}

}  // namespace kdl
