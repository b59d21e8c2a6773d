// Text helpers shared by the report printers: labels in plain or bold HTML
// form, names as shown, template headers as printed.
#pragma once

#include <string>
#include <string_view>

namespace kdl {

struct GlobalData;

/// Where the bold HTML form of a label ends.
enum class BoldTo {
  kColon,  ///< through the colon: "  <B>Total LOC ...:</B> "
  kDots,   ///< before the dots: "  <B>Total LOC</B> ...: " (without dots, before the colon)
};

/// The HTML form of a plain label such as "  Total LOC ...: ": bold from
/// after the leading blanks; the text after the bold part (blanks, format
/// directives) stays as it is.
std::string bold_label(std::string_view plain, BoldTo end);

/// `plain` as the run prints it: unchanged, or its bold form in HTML.
std::string label_text(const GlobalData& G, std::string_view plain, BoldTo end = BoldTo::kColon);

/// Prints `plain_format` with its label bold through the colon in HTML.
void print_labelled(const GlobalData& G, const char* plain_format, ...)
    __attribute__((format(printf, 2, 3)));

/// Removes line ends and carriage returns from the end of `name`.
void strip_line_end(std::string& name);

/// A template header as printed: line ends, tabs and '{' removed, a blank
/// after every comma.
std::string clean_template_text(std::string_view text);

}  // namespace kdl
