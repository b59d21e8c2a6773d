// Members of classes from base.h defined out of class, and the same class
// and namespace names opened again.
#include "base.h"

EXPORT_NAME(circle);
REGISTER(circle)

double Shape::area() const {
  if (sides > 2) {
    return 1.0;
  }
  return 0.0;
}

namespace geometry {
double Point::length() const {
  return x * x + y * y;
}
}

class API_CLASS Circle : public Shape {
 public:
  double area() const;
  double radius;
};

double Circle::area() const {
  return 3.14 * radius * radius;
}

class Shape {
 public:
  int again;
};

IN_STRING(not_a_macro) {
  return 0;
}

AFTER_QUOTE(x)
int after_quote(int x) {
  return x ? 1 : 0;
}
