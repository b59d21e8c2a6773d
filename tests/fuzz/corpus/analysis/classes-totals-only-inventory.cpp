namespace store {

class Item {
public:
    int count();
private:
    int n;
};

}

int store::Item::count()
{
    if (n > 0) {
        return n;
    }
    return 0;
}
