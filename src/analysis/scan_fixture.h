// Test helper: runs source text through the line scanner with a fresh record
// and keeps the report output.
#pragma once

#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "analysis/language.h"
#include "analysis/scanner.h"
#include "driver/global_data.h"

namespace kdl {

/// A parameterised case's name made fit for a test name.
template <typename Case>
std::string CaseName(const ::testing::TestParamInfo<Case>& info) {
  std::string name = info.param.name;
  for (char& ch : name) {
    if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
  }
  return name;
}

class ScanFixture {
 public:
  explicit ScanFixture(const std::string& file_name = "test.c") : ScanFixture(file_name, nullptr) {}
  /// Reports to `report`, which stays the caller's (a death test's child
  /// writes to a real stream: a memory stream would die with it).
  ScanFixture(const std::string& file_name, FILE* report) : G_(new GlobalData) {
    set_defaults(*G_);
    if (report == nullptr) memory_ = open_memstream(&output_, &output_size_);
    G_->report = report != nullptr ? report : memory_;
    name_ = file_name;
    G_->current_file_name = &name_;
  }
  ~ScanFixture() {
    if (memory_ != nullptr) fclose(memory_);
    free(output_);
  }

  GlobalData& G() { return *G_; }

  /// Scans `text` line by line (each piece keeps its line end).
  ScanFixture& scan(const std::string& text) {
    detect_language(name_, *G_);
    size_t start = 0;
    while (start < text.size()) {
      size_t end = text.find('\n', start);
      end = end == std::string::npos ? text.size() : end + 1;
      std::string line = text.substr(start, end - start);
      G_->file.line_number++;
      analyse_line(line.c_str(), G_->file.line_number, *G_);
      start = end;
    }
    return *this;
  }

  std::string output() {
    if (memory_ == nullptr) return std::string();
    fflush(memory_);
    return std::string(output_, output_size_);
  }

  int notices(int number) const { return G_->notice_counts[number]; }

 private:
  std::unique_ptr<GlobalData> G_;
  std::string name_;
  FILE* memory_ = nullptr;  ///< the kept output, when the report is not the caller's
  char* output_ = nullptr;
  size_t output_size_ = 0;
};

}  // namespace kdl
