// Project notice reports: the Quality Notice Summary and the Project Quality
// Profile with its notice density.
#pragma once

namespace kdl {

struct GlobalData;

/// Re-sorts the notice list by file name as it lists it.
void print_notice_summary(GlobalData& G);
void print_quality_profile(const GlobalData& G);

}  // namespace kdl
