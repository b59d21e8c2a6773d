/* Defined only after circle.cpp in the list: no earlier file may see it. */
#define LATE_MACRO(x) x
#define REGISTER(x) int x##_again
class ATTRIBUTE(packed) Packed {
 public:
  int a;
};
