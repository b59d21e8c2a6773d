// What every report shares: header, banners, centring, rules, links, wrapping.
#pragma once

#include <cstdio>
#include <ctime>
#include <string>
#include <string_view>

namespace kdl {

struct GlobalData;

extern const char* const kUnderscores36;  ///< half of a 72-character rule
extern const char* const kHyphens36;

/// The report header that opens every run, then the section banners.
void print_report_header(FILE* stream, const GlobalData& G);
void print_section_banners(const GlobalData& G);

/// One centred banner line; texts over 77 characters are cut to fit.
void print_centered(const GlobalData& G, std::string_view text);
/// A line centred on `measured` whose content is `printed` (HTML banners).
void print_centered_markup(const GlobalData& G, std::string_view measured,
                           std::string_view printed);
/// A section title: plain centred, or in HTML coloured with the header colour.
void print_section_title(const GlobalData& G, std::string_view title);
/// A banner as the notice reports and the inheritance tree print it: the
/// same, with the HTML tags the other way round ("<FONT ..><B>").
void print_banner_title(const GlobalData& G, std::string_view title);

/// "~~ Project Analysis For N Files ~~" (or its HTML form) after a line end.
void print_project_banner(const GlobalData& G, int files);

/// Path for an HTML link to `path`; a trailing separator is removed from it.
std::string link_path(std::string& path, const GlobalData& G);
/// The whole href value for `path`, percent-encoded.
std::string html_file_link(std::string& path, const GlobalData& G);
/// `path` with every byte but letters, digits, '-', '.', '_', '~' and '/'
/// written as %XX, for a link target.
std::string percent_encode(std::string_view path);

/// `name` broken into chunks of `width` characters, each continuation line
/// indented by `indent` spaces (unchanged when short or wrapping is off).
std::string wrap_name(std::string_view name, int width, int indent, const GlobalData& G);

/// `text` with <, > and & written as HTML entities.
std::string html_escape(std::string_view text);
/// `text` as the report shows it: escaped in an HTML report.
std::string report_text(std::string_view text, const GlobalData& G);
/// A name (file, function, class) wrapped as `wrap_name` does and shown as
/// `report_text` does.
std::string shown_name(const GlobalData& G, std::string_view name, int width, int indent);

/// The current local time in the 24-character ctime form plus its line end.
std::string ctime_now();
/// `when` as local time in the 24-character ctime form plus its line end;
/// empty when the date cannot be written in that form.
std::string asctime_text(time_t when);

}  // namespace kdl
