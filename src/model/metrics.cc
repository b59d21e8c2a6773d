/*
 * Writes the nine measures as names and values on one line, without a newline, so the caller ends
 * it.
 */
#include "model/metrics.h"

#include <ostream>

namespace kdl {

std::ostream& operator<<(std::ostream& out, const Metrics& m) {
  return out << "params " << m.params << " loc " << m.loc << " eloc " << m.eloc << " lloc "
             << m.lloc << " cyclo " << m.cyclo << " comments " << m.comments << " blanks "
             << m.blanks << " lines " << m.lines << " returns " << m.returns;
}

}  // namespace kdl
