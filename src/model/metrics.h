// The nine measures of one function, class, interface, namespace or package.
#pragma once

#include <cstdint>
#include <iosfwd>

namespace kdl {

/// Parameters, line counts, complexity and return points of one entity; a
/// class or namespace holds the sums over what it contains.
struct Metrics {
  int32_t params = 0;
  int32_t loc = 0;
  int32_t eloc = 0;
  int32_t lloc = 0;
  int32_t cyclo = 0;
  int32_t comments = 0;
  int32_t blanks = 0;
  int32_t lines = 0;  ///< physical lines
  int32_t returns = 0;

  Metrics& operator+=(const Metrics& other) {
    params += other.params;
    loc += other.loc;
    eloc += other.eloc;
    lloc += other.lloc;
    cyclo += other.cyclo;
    comments += other.comments;
    blanks += other.blanks;
    lines += other.lines;
    returns += other.returns;
    return *this;
  }
  bool operator==(const Metrics& other) const {
    return params == other.params && loc == other.loc && eloc == other.eloc && lloc == other.lloc &&
           cyclo == other.cyclo && comments == other.comments && blanks == other.blanks &&
           lines == other.lines && returns == other.returns;
  }
  bool operator!=(const Metrics& other) const { return !(*this == other); }

  int32_t interface_complexity() const { return params + returns; }
  int32_t total_complexity() const { return params + returns + cyclo; }
  /// Comment lines per eLOC, 0 when eLOC is not positive.
  double comment_ratio() const { return eloc > 0 ? static_cast<double>(comments) / eloc : 0.0; }
};

/// "params 1 loc 6 ...": how a value shows in test messages.
std::ostream& operator<<(std::ostream& out, const Metrics& m);

}  // namespace kdl
