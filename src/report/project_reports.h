// Project entity reports: every recorded function (and its analysis block)
// after the last file.
#pragma once

namespace kdl {

struct GlobalData;

/// The heading of the current sort key ("Sorted By Name" and so on).
void print_sort_heading(const GlobalData& G);

/// The Project Functional Metrics: every function, then the analysis block.
/// Each project report re-sorts its list by the sort key and rolls its
/// records into their namespaces.
void print_project_functions(GlobalData& G);
/// Class, interface and namespace/package reports; the class and interface
/// walks roll each record into its namespace, so they run before the last.
void print_project_classes(GlobalData& G);
void print_project_interfaces(GlobalData& G);
void print_project_namespaces(GlobalData& G);

}  // namespace kdl
