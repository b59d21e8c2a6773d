// The language of a source file, chosen from its extension.
#pragma once

#include <string>

namespace kdl {

struct GlobalData;

/// Sets one of lang_c, lang_cpp, lang_java from the text after the name's
/// last '.', and counts the file under its file type.
void detect_language(const std::string& file_name, GlobalData& G);

}  // namespace kdl
