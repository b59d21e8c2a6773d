/* Names every later file depends on: macros, a class, a namespace. */
#define EXPORT_NAME(x) extern int x##_id
#define API_CLASS
#define ATTRIBUTE(x)
#define REGISTER(x) int x##_registered = 1
#define   SPACED_NAME 1
#	define TABBED_NAME 2
#define
const char *not_a_define = "#define IN_STRING 1";
/* #define IN_COMMENT 1 */
// a line comment that goes on \
#define CONTINUED_COMMENT 1
#define AFTER_CONTINUED(x) (x)
char quote = '\'';
#define AFTER_QUOTE(x) (x)

class Shape {
 public:
  virtual ~Shape();
  virtual double area() const;
  int sides;
};

namespace geometry {
class Point {
 public:
  int x, y;
  double length() const;
};
}
