// The -p code listing: numbered, paginated source listings for a printer.
#pragma once

#include <string>
#include <string_view>

namespace kdl {

struct GlobalData;

/// Builds the margin, the rules and the title line once per run; a page
/// header wider than the line ends the program with status 1.
void prepare_listing(GlobalData& G);

/// Lists the open file `fd` named `name`, every page with its header.
void list_file(int fd, const std::string& name, GlobalData& G);

/// The printed rows of source line `number` (`line` keeps its line end);
/// `rows` receives how many rows they take.
std::string numbered_rows(std::string_view line, long number, const GlobalData& G, int& rows);

}  // namespace kdl
