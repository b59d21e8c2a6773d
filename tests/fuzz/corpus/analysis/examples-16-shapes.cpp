// Adds up areas through base-class pointers: main makes one circle of radius 2, total_area makes a
// virtual area() call on each shape, and 12.57 is printed.
A// shapes.cpp - areas of a few plane shapes.
#include <cmath>
#include <cstdio>

namespace geometry {

class Shape {
public:
    virtual ~Shape() {}
    virtual double area() const = 0;
};

class Circle : public Shape {
public:
    explicit Circle(double r) : radius(r) {}
    double area() const { return M_PI * radius * radius; }

private:
    double radius;
};

double total_area(const Shape* const* shapes, int count)
{
    double sum = 0.0;
    // A count of zero or less skips the loop and gives 0.0.
    for (int i = 0; i < count; i++) {
        sum += shapes[i]->area();
    }
    return sum;
}

}  // namespace geometry

int main()
{
    geometry::Circle c(2.0);
    const geometry::Shape* all[] = {&c};
    std::printf("%.2f\n", geometry::total_area(all, 1));
    return 0;
}
