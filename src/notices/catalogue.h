// The catalogue of the 44 numbered quality notices: descriptions and the
// explanatory messages printed in the per-file report.
#pragma once

#include <string>

namespace kdl {

struct GlobalData;

/// One explanatory message. Some numbers have two messages.
enum class NoticeId {
  k1 = 1,
  k2,
  k3,
  k4,
  k5,
  k6,
  k7,
  k8,
  k9,
  k10,
  k11,
  k12,
  k13,
  k14,
  k15,
  k16,
  k17,
  k18,
  k19,
  k20,
  k21,
  k22,
  k23,
  k24,
  k25,
  k26,
  k27,
  k28,
  k29,
  k30,
  k31,
  k32,
  k33,
  k34,
  k35,
  k36,
  k37,
  k38,
  k39,
  k40,
  k41,
  k42,
  k43,
  k44,
  k6Macro,   ///< pre-decrement inside a function-like macro definition
  k7Macro,   ///< pre-increment inside a function-like macro definition
  k16Class,  ///< class white space
};

/// A message's notice number and its plain and HTML formats. The HTML format
/// omits the leading "\n    <FONT COLOR=%s>NOTICE</FONT>", which the emitter
/// prints with the notice colour; both formats take the same values.
struct NoticeMessage {
  int number;
  const char* plain;
  const char* html_tail;
};

const NoticeMessage& notice_message(NoticeId id);

/// Description of notice `number` (0..45); "Unsupported" outside 1..45. The
/// table is built once, with the thresholds in force at the first call.
const std::string& notice_description(int number, const GlobalData& G);

/// The keyword texts of the pending scope keyword (notice #22), 1..5.
const char* scope_keyword_text(int keyword);

}  // namespace kdl
