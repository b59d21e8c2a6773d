9// Orders two points.
bool operator<(const Point &a, const Point &b)
{
    return a.x < b.x;
}
