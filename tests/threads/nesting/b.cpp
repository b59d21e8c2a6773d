// Nests 34 classes, C0 to C33, each declared in the public section of the one before. That is
// deeper than the 32 levels at which, by the note in fuzz_support.h, a run ends with status 255.
class C0 {
 public:
class C1 {
 public:
class C2 {
 public:
class C3 {
 public:
class C4 {
 public:
class C5 {
 public:
class C6 {
 public:
class C7 {
 public:
class C8 {
 public:
class C9 {
 public:
class C10 {
 public:
class C11 {
 public:
class C12 {
 public:
class C13 {
 public:
class C14 {
 public:
class C15 {
 public:
class C16 {
 public:
class C17 {
 public:
class C18 {
 public:
class C19 {
 public:
class C20 {
 public:
class C21 {
 public:
class C22 {
 public:
class C23 {
 public:
class C24 {
 public:
class C25 {
 public:
class C26 {
 public:
class C27 {
 public:
class C28 {
 public:
class C29 {
 public:
class C30 {
 public:
class C31 {
 public:
class C32 {
 public:
class C33 {
 public:
};
};
};
};
};
};
};
};
};
};
};
};
};
};
};
};
};
};
};
};
};
};
};
};
};
};
};
};
};
};
};
};
};
};
