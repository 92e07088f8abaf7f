// What our desktop stand-in activity throws when it is told that no application accepts an
// intent, the way a phone without any app for plain text would refuse a share.
package android.content;

public class ActivityNotFoundException extends RuntimeException {
    private static final long serialVersionUID = 1L;

    public ActivityNotFoundException(String message) {
        super(message);
    }
}
