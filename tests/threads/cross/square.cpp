/*
 * Derives Square from Shape and defines its area() outside the class; late.h comes first because
 * it supplies LATE_MACRO.
 */
#include "late.h"

LATE_MACRO(square)
int square_area(int side) {
  int area = side * side;
  if (area = 0) return 0;
  return area;
}

class Square : public Shape {
 public:
  double area() const;
};

double Square::area() const {
  goto done;
done:
  return 1.0;
}

namespace geometry {
int origin() { return 0; }
}

void Packed::pack(void) {
  a = 1;
}
