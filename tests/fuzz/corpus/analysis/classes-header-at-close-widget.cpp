class Base {
public:
    int id;
};

class Widget : public Base, public Other {
    int w;
    class Panel {
        int p;
    };
    int h;
};
