// Project entity reports: every recorded function (and its analysis block)
// after the last file.
#pragma once

namespace kdl {

struct GlobalData;

/// The heading of the current sort key ("Sorted By Name" and so on).
void print_sort_heading(GlobalData& G);

/// The Project Functional Metrics: every function, then the analysis block.
void print_project_functions(GlobalData& G);

}  // namespace kdl
