-class Animal {
};
// Public inheritance lets a Cat pointer convert implicitly to an Animal pointer.
class Cat : public Animal {
};
class Box : public Holder<int, long> {
};
