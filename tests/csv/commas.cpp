// Names that hold commas.
struct Vec {
    int n;
};

Vec& Vec::operator,(int x)
{
    n += x;
    return *this;
}
