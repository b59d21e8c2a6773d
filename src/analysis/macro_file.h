// kdl_macro.cfg: names that must never be taken as function or class names.
#pragma once

namespace kdl {

struct GlobalData;

/// Loads the macro file into the macro list, creating it (with the single
/// name __declspec) when it is missing.
void load_macro_file(GlobalData& G);

}  // namespace kdl
