// The report stream: one stdio stream through which every report and message
// is written. Its bytes go to standard output or to the -O file; while the
// -O file waits to be opened they are held in memory. A failed write is
// remembered, so that the run can end as a failure instead of a success.
#pragma once

namespace kdl {

struct GlobalData;

/// Makes `G.report` the report stream, writing to standard output.
void open_report_stream(GlobalData& G);

/// Holds every later byte in memory until `release_report` or `discard_report`.
void hold_report(GlobalData& G);
/// Writes the held bytes, and every later one, to the open descriptor `fd`.
void release_report(GlobalData& G, int fd);
/// Drops the held bytes; later ones go to standard output.
void discard_report(GlobalData& G);
/// True while the report is held in memory.
bool report_held(const GlobalData& G);

/// True when the report goes to standard output.
bool report_to_stdout(const GlobalData& G);
/// True once a write of the report stream failed.
bool report_failed(const GlobalData& G);

/// Flushes and closes the report stream and flushes standard output. When
/// any write failed, says so in one line on standard error and returns 255;
/// otherwise returns `status` in 8 bits.
int finish_report(GlobalData& G, int status);

}  // namespace kdl
