// Function recognition: a name is taken from the text in front of a '(' at
// brace depth 0, its parameters are counted while the header is read, a ';'
// turns it back into a prototype, and the first '{' opens its body.
#pragma once

#include <string>

#include "analysis/scan_line.h"

namespace kdl {

struct GlobalData;

/// The name in front of the '(' at position `p` of `text` ("GetFunction").
/// Accepts it (funcname_flag) when it is valid and not a macro name.
void get_function_name(GlobalData& G, const char* text, int p);

/// The word in front of position `p`, read as a function name is read.
std::string name_before_position(const char* text, int p);

/// Whether `name` may be a function name ("ValFunctionName").
bool valid_function_name(const GlobalData& G, const std::string& name, bool operator_form);

/// '(' after the depth update: macro-call cancel, K&R cancel, name, first parameter.
void function_open_paren(GlobalData& G, const ScanLine& L, int i);
/// ')' : end of parameters, prototypes.
void function_close_paren(GlobalData& G, const ScanLine& L, int i);
/// ',' : one more parameter while they are counted.
void function_comma(GlobalData& G);
/// ';' : the K&R mark after an accepted header.
void function_semicolon(GlobalData& G);
/// ':' : a constructor's initialiser list.
void function_colon(GlobalData& G, const ScanLine& L, int i);
/// 'void' ending at `end`: "f(void)" has no parameters.
void function_void_keyword(GlobalData& G, const ScanLine& L, int end);
/// End of a preprocessor line: the angle bracket state and an assignment
/// seen in the line end with it.
void function_directive_end(GlobalData& G);
/// Line entry: the first parameter of a header whose '(' ended its line.
void function_line_entry(GlobalData& G, const ScanLine& L);

/// '{' : opens the body of an accepted header; true when it did.
bool function_body_open(GlobalData& G, const ScanLine& L);
/// '}' : closes the function when its body ends.
void function_close(GlobalData& G, const ScanLine& L);

/// Cyclomatic complexity of the function being closed.
int cyclomatic_complexity(const GlobalData& G);

}  // namespace kdl
