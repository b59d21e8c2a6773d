A// Geometry helpers.
namespace geo {

/* A point in the plane. */
class Point {
public:
    // The x coordinate.
    int x() const { return x_; }
private:
    int x_;
};

}

/**
 * Squares a value.
 */
template <typename T>
T square(T v)
{
    return v * v; // no overflow check
}
