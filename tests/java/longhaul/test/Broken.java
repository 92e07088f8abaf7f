// A class that cannot be initialised, for the Java bridge tests: its first use raises an error
// inside the JVM, which the bridge must report and clear.
package longhaul.test;

public class Broken {
    public static final String NAME = makeName();

    private static String makeName() {
        throw new IllegalStateException("Broken cannot start");
    }
}
