#include "report/report_stream.h"

#include <stdio_ext.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <new>

#include "driver/global_data.h"
#include "report/output.h"

namespace kdl {

namespace {

// Writes all of `data` to `fd`; false with errno set when a write fails.
bool write_all(int fd, const char* data, size_t size) {
  while (size > 0) {
    ssize_t written = write(fd, data, size);
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    data += written;
    size -= static_cast<size_t>(written);
  }
  return true;
}

void record_failure(ReportSink& sink, int error) {
  if (sink.write_error == 0) sink.write_error = error != 0 ? error : EIO;
}

// The stream's write function. Bytes are taken in full even when they cannot
// be written: the first failure is remembered and the rest is dropped.
ssize_t write_report_bytes(void* cookie, const char* data, size_t size) {
  ReportSink& sink = *static_cast<ReportSink*>(cookie);
  if (sink.write_error != 0) return static_cast<ssize_t>(size);
  if (sink.holding) {
    try {
      sink.held.append(data, size);
    } catch (const std::bad_alloc&) {
      record_failure(sink, ENOMEM);
    }
  } else if (!write_all(sink.fd, data, size)) {
    record_failure(sink, errno);
  }
  return static_cast<ssize_t>(size);
}

}  // namespace

void open_report_stream(GlobalData& G) {
  cookie_io_functions_t functions{nullptr, write_report_bytes, nullptr, nullptr};
  FILE* stream = fopencookie(&G.report_sink, "w", functions);
  if (stream == nullptr) return;  // reports then go to stdout unchecked
  buffer_stream(stream);
  // Only the thread that owns the record writes to its stream: taking the
  // stream's lock for every line would cost more than many a line itself.
  __fsetlocking(stream, FSETLOCKING_BYCALLER);
  G.report_sink.stream = stream;
  G.report = stream;
}

void hold_report(GlobalData& G) {
  fflush(G.report);
  G.report_sink.holding = true;
}

void release_report(GlobalData& G, int fd) {
  ReportSink& sink = G.report_sink;
  fflush(G.report);
  sink.holding = false;
  sink.fd = fd;
  if (sink.write_error == 0 && !write_all(fd, sink.held.data(), sink.held.size())) {
    record_failure(sink, errno);
  }
  std::string().swap(sink.held);
}

void discard_report(GlobalData& G) {
  fflush(G.report);
  G.report_sink.holding = false;
  std::string().swap(G.report_sink.held);
}

bool report_held(const GlobalData& G) {
  return G.report_sink.holding;
}

bool report_to_stdout(const GlobalData& G) {
  return !G.report_sink.holding && G.report_sink.fd == STDOUT_FILENO;
}

bool report_failed(const GlobalData& G) {
  return G.report_sink.write_error != 0;
}

int finish_report(GlobalData& G, int status) {
  ReportSink& sink = G.report_sink;
  if (fflush(G.report) != 0 || ferror(G.report)) record_failure(sink, errno);
  if (G.report == sink.stream) {
    fclose(sink.stream);
    sink.stream = nullptr;
    G.report = stdout;
  }
  if (sink.fd != STDOUT_FILENO) {
    if (close(sink.fd) != 0) record_failure(sink, errno);
    sink.fd = STDOUT_FILENO;
  }
  if (fflush(stdout) != 0 || ferror(stdout)) record_failure(sink, errno);
  if (sink.write_error == 0) return status & 0xFF;
  fprintf(stderr, "kdl: cannot write the report: %s\n", strerror(sink.write_error));
  return 255;
}

}  // namespace kdl
