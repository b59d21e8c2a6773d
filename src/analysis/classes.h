// Class and interface recognition: names, nesting, base lists, members by
// visibility, and the class metrics and notices at the closing brace.
#pragma once

#include <string>

#include "analysis/scan_line.h"

namespace kdl {

struct GlobalData;

/// The `class` (C++ and Java) or `interface` (Java) keyword ending at `end`.
void class_keyword(GlobalData& G, const ScanLine& L, int end, bool is_interface);
/// Line entry: a class name left pending on the previous line.
void class_name_entry(GlobalData& G, const ScanLine& L);
/// Line entry: the continuation of a template header or a base-class list.
void class_line_entry(GlobalData& G, const ScanLine& L);

enum class Visibility { kPublic, kProtected, kPrivate };

/// `public`, `protected` or `private` in a class body.
void class_visibility(GlobalData& G, Visibility visibility);
/// `virtual` inside a class.
void class_virtual(GlobalData& G);
/// `extends` in a Java class header, the word at `start`.
void class_extends(GlobalData& G, const ScanLine& L, int start);
/// `template` in a C++ or Java file, the word at `start`.
void template_keyword(GlobalData& G, const ScanLine& L, int start);

/// '{' inside a class: the base list is finished and the class depth grows.
void class_open_brace(GlobalData& G);
/// '{' that may be the class body brace; true when it was (it is then no block).
bool class_body_brace(GlobalData& G);
/// '(' : a member becomes a method; the header ends.
void class_open_paren(GlobalData& G);
/// '=' : a member becomes data.
void class_equals(GlobalData& G, const ScanLine& L, int i);
/// ':' : the start of a C++ base-class list.
void class_colon(GlobalData& G, const ScanLine& L, int i);
/// '~' : a virtual destructor.
void class_tilde(GlobalData& G);
/// ';' : counts the member declared by the statement.
void class_semicolon(GlobalData& G, const ScanLine& L, int i);
/// ';' after the statement state is cleared: a member declaration is no
/// function header; a friend declaration raises its notice.
void class_statement_end(GlobalData& G, const ScanLine& L, int i);
/// A method defined in the body: counted when its body opens.
void class_method_body(GlobalData& G, const ScanLine& L);
/// '}' : the class depth shrinks.
void class_brace_depth(GlobalData& G);
/// '}' after the function close test: the class closes at its own brace.
void class_close_brace(GlobalData& G, const ScanLine& L);

/// Prefixes a member function's name with its class, as the language writes it.
void qualify_with_class(GlobalData& G);

}  // namespace kdl
