/*
 * Collects document text in memory and sends it, in blocks of about a megabyte, to a file or to
 * standard output. open comes first, then text is appended with calls to flush_if_large, and
 * finish or abandon ends the document. A failed write to standard output is remembered until
 * finish reports it.
 */
#include "report/document_output.h"

#include <cerrno>
#include <cstdio>

namespace kdl {

namespace {

constexpr size_t kBlockSize = 1 << 20;

}  // namespace

std::string& TextBlocks::tail() {
  if (blocks_.empty() || blocks_.back().size() >= kBlockSize) {
    blocks_.emplace_back();
    // The extra eighth leaves room for the entry that crosses the limit, usually without a
    // reallocation.
    blocks_.back().reserve(kBlockSize + kBlockSize / 8);
  }
  return blocks_.back();
}

bool DocumentOutput::open(const std::string& path) {
  abandon();
  to_stdout_ = path == "-";
  if (!to_stdout_ && !file_.open(path)) return false;
  open_ = true;
  stdout_error_ = 0;
  text.reserve(2 * kBlockSize);
  return true;
}

void DocumentOutput::flush_if_large() {
  if (text.size() >= kBlockSize) flush();
}

void DocumentOutput::write(const TextBlocks& blocks) {
  flush();
  for (const std::string& block : blocks.blocks())
    put(block);
}

void DocumentOutput::flush() {
  put(text);
  text.clear();
}

void DocumentOutput::put(std::string_view block) {
  if (!to_stdout_) {
    file_.write(block);
  } else if (stdout_error_ == 0 && fwrite(block.data(), 1, block.size(), stdout) != block.size()) {
    // The first failure is kept and later blocks are skipped; EIO stands in when errno is 0.
    stdout_error_ = errno != 0 ? errno : EIO;
  }
}

bool DocumentOutput::finish() {
  if (!open_) return true;
  flush();
  open_ = false;
  if (!to_stdout_) return file_.commit();
  if (stdout_error_ == 0 && fflush(stdout) != 0) stdout_error_ = errno != 0 ? errno : EIO;
  errno = stdout_error_;
  return stdout_error_ == 0;
}

void DocumentOutput::abandon() {
  file_.abandon();
  text.clear();
  open_ = false;
}

}  // namespace kdl
