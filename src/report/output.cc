#include "report/output.h"

#include "driver/global_data.h"

namespace kdl {

void vprint(GlobalData& G, const char* format, va_list args) {
  vfprintf(G.report, format, args);
}

void print(GlobalData& G, const char* format, ...) {
  va_list args;
  va_start(args, format);
  vfprintf(G.report, format, args);
  va_end(args);
}

void buffer_stream(FILE* stream) {
  static constexpr size_t kBufferSize = 1 << 18;
  setvbuf(stream, nullptr, _IOFBF, kBufferSize);
}

}  // namespace kdl
