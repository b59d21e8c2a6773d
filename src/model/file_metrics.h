// Per-file counters, their project totals and the small arithmetic helpers
// that every report shares.
#pragma once

#include <cstdint>

#include "model/metrics.h"

namespace kdl {

// Every counter that is summed into a project total after each file.
// X(name) is expanded once per counter.
#define KDL_FILE_COUNTERS(X)                                                                     \
  /* lines */                                                                                    \
  X(line_number)                                                                                 \
  X(file_loc)                                                                                    \
  X(file_comment_lines)                                                                          \
  X(file_blank_lines)                                                                            \
  X(file_semicolons) X(file_brace_only_lines) X(file_paren_only_lines) /* characters */          \
      X(file_char_count) X(file_whitespace_chars)                      /* preprocessor */        \
      X(preproc_count) X(define_count) X(include_count) X(import_count)                          \
          X(macro_count) /* punctuation */                                                       \
      X(literal_strings) X(open_paren_count) X(close_paren_count) X(openbrace_count)             \
          X(closebrace_count) X(open_bracket_count) X(close_bracket_count) /* keywords */        \
      X(do_count) X(while_count) X(for_count) X(if_count) X(else_count) X(switch_count)          \
          X(case_count) X(default_count) X(break_count) X(goto_count) X(return_count)            \
              X(exit_count) X(underscore_exit_count) X(abort_count) X(const_count) X(enum_count) \
                  X(typedef_count) X(struct_count) X(union_count) X(class_count)                 \
                      X(interface_count) X(template_count) X(friend_count) X(namespace_count)    \
                          X(package_count) X(inline_count) X(virtual_count) /* memory */         \
      X(alloc_count) X(free_count) X(new_count) X(delete_count)             /* entities */       \
      X(func_count) X(using_count) X(for_header_count)                      /* notices */        \
      X(notice_count)

/// The per-file counters; the same layout holds the project totals.
struct FileMetrics {
#define KDL_DECLARE_COUNTER(name) int32_t name = 0;
  KDL_FILE_COUNTERS(KDL_DECLARE_COUNTER)
#undef KDL_DECLARE_COUNTER

  /// Adds every counter of `other` into this one.
  void add(const FileMetrics& other);

  int32_t eloc() const {
    return file_loc - file_brace_only_lines - file_paren_only_lines;
  }
  /// Statements: the semicolons, less one for each `for` header holding two.
  int32_t lloc() const {
    return file_semicolons - for_header_count;
  }
  int32_t logical_lines() const {
    return file_loc + file_blank_lines + file_comment_lines;
  }
  bool memory_calls_any() const {
    return alloc_count > 0 || free_count > 0 || new_count > 0 || delete_count != 0;
  }
};

/// Sums and maxima over the functions of one file, for the File Functional
/// Summary.
struct FunctionSummary {
  int32_t function_count = 0;
  Metrics sum;
  Metrics max;            ///< the largest value of each measure
  int32_t max_total = 0;  ///< the largest total complexity

  /// Adds one closed function.
  void add(const Metrics& m);
};

/// a / b, or 0 when b is not positive.
double safe_ratio(int32_t a, int32_t b);
double safe_ratio_real(double a, double b);

/// Running minimum and maximum; the first value seeds the minimum and a
/// negative minimum is clamped to 0.
void track_min_max(int32_t value, int32_t& minimum, int32_t& maximum, bool first);
void track_min_max_real(double value, double& minimum, double& maximum, bool first);
/// The same for each of the nine measures.
void track_min_max(const Metrics& value, Metrics& minimum, Metrics& maximum, bool first);

}  // namespace kdl
