)class Base {
};
class Leaf : public Base {
};
