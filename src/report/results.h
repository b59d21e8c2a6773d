// The machine-readable results of a run: a JSON document of the metrics
// (--json) and a SARIF log of the notices (--sarif). Each analysed file's
// functions and notices are collected while it is read and written out once
// it is done; classes, namespaces and totals follow after the project stage.
#pragma once

#include <ctime>
#include <string>

namespace kdl {

struct GlobalData;
struct Metrics;
struct FileResult;

/// Takes the documents the command line names, before the report starts and
/// before the run changes directory. While they are unchecked the report is
/// held, so that a refused run writes nothing. Both on standard output ends
/// the run with status 1 and a line on standard error.
void name_result_documents(GlobalData& G);

/// Ends the run with status 1, before anything is analysed or written, when
/// a document would replace one of the files the run reads, the report file
/// or the other document.
void check_result_documents(GlobalData& G);

/// Starts the checked documents. One that cannot be created ends the run
/// with status 1 and a line on standard error, the report unwritten.
void open_result_documents(GlobalData& G);

/// True when standard output carries a document instead of the report.
bool results_on_stdout(const GlobalData& G);

/// Collection into G.file_results while a file is analysed.
void begin_file_results(GlobalData& G, const std::string& name);
void note_function_result(GlobalData& G, const Metrics& metrics, int first_line, int last_line);
void note_notice_result(GlobalData& G, const std::string* file, int line, int number, int times);
/// Takes the file's counts, once its last line is analysed.
void count_file_results(GlobalData& G);
/// Appends the file's records to the documents; files must come in the
/// order of the file list.
void end_file_results(GlobalData& G);

/// Completes the documents after the project stage and puts them in place.
/// False, after a line on standard error, when one could not be written.
bool finish_result_documents(GlobalData& G);

/// Drops unfinished documents (a run ending early).
void abandon_result_documents(GlobalData& G);

/// "2020-01-02T03:04:05Z": a time in UTC as JSON documents write it.
std::string utc_timestamp(time_t when);

/// Index into the per-notice texts of the documents.
int notice_text_index(int number, int keyword);

}  // namespace kdl
