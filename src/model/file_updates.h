// The run-wide records a file's analysis adds or changes: class, interface
// and namespace records (which later files look up and update), function
// records, recorded notices and the CSV function tally. A file analysed on a
// worker thread keeps them here instead; the merger applies them to the
// run's lists in file order, so the lists end as a one-thread run leaves them.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "model/metric_record.h"
#include "model/metrics.h"
#include "report/csv.h"

namespace kdl {

struct GlobalData;

/// One change to the class, interface and namespace lists.
struct ClassUpdate {
  enum class Kind : uint8_t {
    kClass,      ///< a class or interface name read: its record unless one exists
    kNamespace,  ///< a namespace or package opened: its record unless one exists
    kBaseList,   ///< the base list of a class, kept once
    kMembers,    ///< a closed class's lines and members added to its record
    kFunction,   ///< a closed member function's values added to its classes
  };
  Kind kind = Kind::kClass;
  std::string name;  ///< the class, namespace or (kFunction) function name
  std::string text;  ///< kBaseList: the base list as printed
  int32_t line = 0;
  int32_t flag = 0;    ///< kClass: interface; kNamespace: package; kFunction: Java
  int32_t nested = 0;  ///< kClass, kMembers: inside another class; kFunction: class depth
  Metrics metrics;
  std::array<int32_t, 3> methods{}, attributes{};  ///< kMembers: public, protected, private
};

/// A recorded notice: the file, line and number.
struct NoticeUpdate {
  std::string file_name;
  int32_t line = 0, number = 0;
};

/// The values and comment ratio of one CSV function row.
using CsvFunctionRow = std::pair<std::array<int64_t, kCsvColumns>, double>;

/// Everything one file adds to the run-wide lists, in the order it was added.
struct FileUpdates {
  std::vector<ClassUpdate> classes;
  std::vector<std::unique_ptr<FunctionRecord>> functions;
  std::vector<NoticeUpdate> notices;
  std::vector<CsvFunctionRow> csv_function_rows;

  void clear();
};

/// Applies `u` to the run's lists now, or keeps it for the merger when the
/// file is analysed on a worker.
void update_classes(GlobalData& G, ClassUpdate&& u);
void add_function_record(GlobalData& G, std::unique_ptr<FunctionRecord> record);
void add_notice_record(GlobalData& G, const std::string& file_name, int line, int number);
void add_csv_function_row(GlobalData& G, const CsvFunctionRow& row);

/// Applies every update of a file analysed on a worker, in order; the
/// current file's counters in `G.file` take the class, interface, namespace
/// and package counts the run's lists give.
void apply_file_updates(GlobalData& G, FileUpdates& updates);

}  // namespace kdl
