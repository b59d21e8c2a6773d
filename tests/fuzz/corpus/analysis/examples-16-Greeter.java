Cpackage examples.hello;

/**
 * Prints a greeting for each name given.
 */
public class Greeter {
    private final String greeting;

    public Greeter(String greeting) {
        this.greeting = greeting;
    }

    public String greet(String name) {
        if (name == null || name.isEmpty()) {
            return greeting + ", world";
        }
        return greeting + ", " + name;
    }

    public static void main(String[] args) {
        Greeter g = new Greeter("Hello");
        for (String name : args) {
            System.out.println(g.greet(name));
        }
    }
}
