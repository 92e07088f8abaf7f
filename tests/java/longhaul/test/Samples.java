// Odd values and overloads for the Java bridge tests: text that is not plain ASCII, fields of the
// wrong type, and overloads that only a most-specific match can choose between.
package longhaul.test;

public class Samples {
    public static final String TRUCK = "\uD83D\uDE9A Longhaul \u2122";
    public static final String WITH_NUL = "a\u0000b";
    public static final String NOTHING = null;
    public static final int ANSWER = 42;

    public String describe(Object value) {
        return "object";
    }

    public String describe(CharSequence value) {
        return "text";
    }

    public String pick(CharSequence value) {
        return "text";
    }

    public String pick(Comparable<?> value) {
        return "comparable";
    }

    public static String shout(String text) {
        return text.toUpperCase();
    }

    public long big() {
        return 1L << 40;
    }

    public String fail(String message) {
        throw new IllegalStateException(message);
    }

    public String failWithCause(String message) {
        throw new RuntimeException("wrapped", new IllegalArgumentException(message));
    }
}
