// The commented configuration template: every setting with its current value.
#pragma once

#include <cstdio>
#include <string>

namespace kdl {

struct GlobalData;

/// Writes the template; read back, it gives the same settings.
void write_config_template(FILE* out, const GlobalData& G);

/// The template as text.
std::string config_template_text(const GlobalData& G);

}  // namespace kdl
