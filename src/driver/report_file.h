// The -O report file. Naming it opens nothing: the report is held in memory
// until the run knows which files it reads, so that the report can never
// truncate or grow one of them.
#pragma once

#include <string>

namespace kdl {

struct GlobalData;
struct FileIdentity;

/// -O: the report goes to `name` once the file set is known.
void name_report_file(const char* name, GlobalData& G);

/// Records that the run reads `name` (besides its sources), so that the
/// report file is never written over it.
void note_input_file(const std::string& name, GlobalData& G);

/// Whether `path` (from the current directory) is the file `identity`.
bool path_is(const std::string& path, const FileIdentity& identity);

/// True when `identity` is a file the run reads (a source, a -F list, a
/// workspace or project file, a work file).
bool is_run_input(const FileIdentity& identity, const GlobalData& G);

/// True when `identity` is the -O report file.
bool is_report_file(const FileIdentity& identity, const GlobalData& G);

/// When the -O file is one of the run's inputs (a source, a -F list, a
/// workspace or project file, a work file), says so on standard error and
/// ends the run with status 1 before anything is written.
void check_report_file(GlobalData& G);

/// Opens the named report file, once `check_report_file` has passed, and
/// writes the held report into it. When it cannot be opened, the report
/// goes to standard output after an error message. A report held without -O
/// (while the documents were checked) goes to standard output, or nowhere
/// when a document is written there. Does nothing when the report is not
/// held.
void open_report_file(GlobalData& G);

}  // namespace kdl
