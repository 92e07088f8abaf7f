// Stands in for the activity running the game in the desktop JVM tests: it records every intent
// it is asked to start, so a test can read back what the share button sent, and it can be told
// to refuse intents the way a phone with no receiving application does.
package longhaul.test;

import android.content.ActivityNotFoundException;
import android.content.Intent;
import java.util.ArrayList;
import java.util.List;

public class RecordingActivity {
    private final List<Intent> started = new ArrayList<>();
    private boolean refusing;
    private CharSequence title = "";

    public void startActivity(Intent intent) {
        if (refusing) {
            throw new ActivityNotFoundException("no application accepts " + intent.getAction());
        }
        started.add(intent);
    }

    public int startedCount() {
        return started.size();
    }

    public Intent started(int index) {
        return started.get(index);
    }

    public void clearStarted() {
        started.clear();
    }

    public void refuseIntents() {
        refusing = true;
    }

    public void acceptIntents() {
        refusing = false;
    }

    public void setTitle(CharSequence title) {
        this.title = title;
    }

    public CharSequence getTitle() {
        return title;
    }
}
