// Declares empty classes in which Crate reaches Holder<int, long> through Box.
1template <typename T, typename U> class Holder {
};
class Box : public Holder<int, long> {
};
class Crate : public Box {
};
class Stray : public detail::
{
};
