Cpackage sky;
class Bird {
}
class Hawk extends Bird implements Hunter {
}
class Owl extends Bird {
}
class Eagle extends Bird {
}
