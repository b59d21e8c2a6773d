// Declares empty classes in which Circle and Square each derive from Shape.
9class Shape {
};
class Circle : public Shape {
};
class Unit : public Circle, public Square {
};
class Square : public Shape {
};
