// Project notice reports: the Quality Notice Summary and the Project Quality
// Profile with its notice density.
#pragma once

namespace kdl {

struct GlobalData;

void print_notice_summary(GlobalData& G);
void print_quality_profile(GlobalData& G);

}  // namespace kdl
