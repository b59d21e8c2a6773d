package demo.geo;

interface Shape {
    int area();
}

class Square implements Shape {
    int side;
    public int area() {
        return side * side;
    }
}
