// Per-file class and namespace blocks, and the metric lines of classes.
#pragma once

#include <string>

namespace kdl {

struct GlobalData;

/// The class begin block (with notices): marker, name, template header.
/// The class printers strip the name's line end and store the cleaned
/// template header back, as printed.
void print_class_begin(GlobalData& G, int line);
/// The class header printed instead of the begin block when notices are off.
void print_class_header(GlobalData& G);
/// The class name again at its close.
void print_class_repeat(GlobalData& G);
/// "  Inheritance: ..." for a cleaned base list.
void print_inheritance_line(const GlobalData& G, const std::string& text);

void print_methods_line(const GlobalData& G, int pub, int prot, int priv);
void print_attributes_line(const GlobalData& G, int pub, int prot, int priv);
void print_classes_line(const GlobalData& G, int classes, int functions);

/// "Namespace Begin"/"End" or "Package Begin"/"End" for the open namespace.
void print_namespace_block(const GlobalData& G, bool begin);

}  // namespace kdl
