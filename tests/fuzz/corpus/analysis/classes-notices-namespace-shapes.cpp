// Geometry.
namespace geo {

// A point on the plane.
class Point {
    int x;
    int y;
};

}

class Shape {
public:
    virtual int area();
};

// A square.
class Square : public Shape {
public:
    int side;
};
