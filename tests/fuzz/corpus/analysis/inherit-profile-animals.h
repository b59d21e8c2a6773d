/* Declares empty classes in a chain: Lion derives from Cat, Cat from Animal. */
6namespace zoo {
class Animal {
};
class Cat : public Animal {
};
class Lion : public Cat {
};
class Cub : public Lion, public Pet {
};
}
