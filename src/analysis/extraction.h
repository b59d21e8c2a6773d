// The extraction modes: literal strings (-Es) and comments (-Ec) printed with
// their line numbers, and the comment lines of comment documentation (-C).
#pragma once

#include <string>
#include <string_view>

namespace kdl {

struct GlobalData;

/// A collected string or comment made fit to print for -Es and -Ec: the
/// delimiters, punctuation and newline escapes around the words removed.
std::string clean_extracted(std::string_view text, bool html);

/// A collected comment for -C: only the trailing blanks and line end removed.
std::string clean_documentation(std::string_view text, bool html);

/// Prints the string just closed (-Es) and starts collecting anew.
void emit_extracted_string(GlobalData& G, int line);

/// Prints the comment text of a comment line (-Ec, -C).
void emit_extracted_comment(GlobalData& G, int line);

}  // namespace kdl
