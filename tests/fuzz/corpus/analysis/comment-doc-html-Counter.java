;package demo.util;

/** Counts things. */
public class Counter {
    private int n; // how many

    /** Adds one & returns <n>. */
    public int next() {
        return ++n;
    }
}
