// Summaries printed per file and for the project: file types, keywords and
// metrics, memory calls.
#pragma once

namespace kdl {

struct GlobalData;

void print_file_type_summary(const GlobalData& G);
/// The File (`project` false) or Project Keywords and Metrics table.
void print_keywords_metrics(const GlobalData& G, bool project);
void print_memory_summary(const GlobalData& G);
/// The Estimation Analysis over the function list (nothing when it is empty).
void print_estimation(const GlobalData& G);

}  // namespace kdl
