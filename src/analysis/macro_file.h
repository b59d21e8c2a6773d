// Macro names, never taken as function or class names: those of
// kdl_macro.cfg and of the #define lines of the run.
#pragma once

#include <string_view>

namespace kdl {

struct GlobalData;

/// Loads the macro file into the macro list, creating it (with the single
/// name __declspec) when it is missing.
void load_macro_file(GlobalData& G);

/// Whether `name` is a macro name where the current file is being read: in
/// the macro file, or defined by an earlier file or earlier in this one.
bool is_macro_name(const GlobalData& G, std::string_view name);

/// Records a #define name of the current file.
void define_macro_name(GlobalData& G, std::string_view name);

}  // namespace kdl
