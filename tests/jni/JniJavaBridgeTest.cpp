// SPDX-License-Identifier: MIT
// The JNI Java bridge in a real JVM, against our stand-in intent and a recording activity: the
// share button's steps, static fields, overload choice, text, failures and reference hygiene.
#include "engine/services/JniJavaBridge.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "tests/jni/TestJvm.h"

namespace lh {
namespace {

using test::collectGarbage;
using test::testJniEnv;
using test::testJvm;

// JNI's own string functions use modified UTF-8, which spells this character as six bytes of
// encoded surrogates instead of these four, so it shows up any text that crosses without a real
// conversion.
const std::string kTruck = "\xF0\x9F\x9A\x9A";  // U+1F69A, outside the BMP: two UTF-16 units

// The share button's steps, as the game's share component takes them.
void shareText(JavaBridge& bridge, const std::string& subject, const std::string& body) {
    // The handles are all locals, so a JavaError thrown by any step unwinds through them and the
    // steps after it do not run.
    JavaClass intentClass = bridge.findClass("android.content.Intent");
    JavaObject intent = bridge.newObject(intentClass, {});
    bridge.call(intent, "setAction", {bridge.staticString(intentClass, "ACTION_SEND")});
    bridge.call(intent, "setType", {"text/plain"});
    // The key is the value of the Java constant, read at run time, and the intent that putExtra
    // returns is ignored.
    bridge.call(intent, "putExtra", {bridge.staticString(intentClass, "EXTRA_SUBJECT"), subject});
    bridge.call(intent, "putExtra", {bridge.staticString(intentClass, "EXTRA_TEXT"), body});
    JavaObject activity = bridge.activity();
    bridge.call(activity, "startActivity", {intent});
}

// A fresh recording activity for each test, handed to the bridge the way the player's activity is.
class JniJavaBridgeTest : public ::testing::Test {
protected:
    void SetUp() override {
        JNIEnv& env = testJniEnv();
        jclass cls = env.FindClass("longhaul/test/RecordingActivity");
        ASSERT_NE(cls, nullptr) << "stand-in classes missing from " << LONGHAUL_JAVA_CLASSES;
        jobject made = env.NewObject(cls, env.GetMethodID(cls, "<init>", "()V"));
        // A local reference would be valid only on this thread. The global one lets the worker
        // thread test reach the same activity, and it keeps the object alive until TearDown.
        activity_ = env.NewGlobalRef(made);
        // This thread never returns into Java, so nothing would free its local references for it.
        // One left here would hold the activity for the rest of the process.
        env.DeleteLocalRef(made);
        env.DeleteLocalRef(cls);
        // The function runs with the calling thread's JNIEnv and makes a new local reference each
        // time, so the bridge can drop what it gets without touching the fixture's global
        // reference.
        bridge_.emplace(&testJvm(), [this](JNIEnv& e) { return e.NewLocalRef(activity_); });
    }
    void TearDown() override {
        // The bridge's function reads activity_, so the bridge is destroyed before the reference
        // is deleted.
        bridge_.reset();
        testJniEnv().DeleteGlobalRef(activity_);
    }

    JavaBridge& bridge() { return *bridge_; }
    JNIEnv& env() { return testJniEnv(); }

    // Reads the count through the bridge under test, so a broken callInt fails here as well.
    int startedCount() {
        JavaObject activity = bridge().activity();
        return bridge().callInt(activity, "startedCount", {});
    }
    // Index 0 is the oldest recorded intent. An index past the end raises JavaError, which is why
    // callers assert startedCount() first.
    JavaObject started(int index) {
        JavaObject activity = bridge().activity();
        return bridge().callObject(activity, "started", {index});
    }
    // Takes the name of the Intent constant, not the key itself: "EXTRA_TEXT" is first resolved to
    // "android.intent.extra.TEXT". The result is nullopt when the intent has no text there, which
    // stays distinct from an empty string.
    std::optional<std::string> extra(const JavaObject& intent, const char* key) {
        JavaClass intentClass = bridge().findClass("android.content.Intent");
        return bridge().callString(intent, "getStringExtra", {bridge().staticString(intentClass, key)});
    }

    // Owned by the fixture from SetUp to TearDown. The bridge only ever receives local references
    // made from it.
    jobject activity_ = nullptr;
    std::optional<JniJavaBridge> bridge_;
};

TEST_F(JniJavaBridgeTest, EachShareStartsOneFreshSendIntentCarryingSubjectAndBody) {
    struct Row {
        std::string subject, body;
    };
    // The length 12 (6 + NUL + 5) is spelled out because construction from a plain literal would
    // stop at the NUL. The other literal is split because a hex escape takes every hex digit after
    // it, and would swallow the "e".
    const Row rows[] = {
        {"Longhaul Cargo Truck", "https://play.example.com/store/apps/details?id=com.longhaul.truck"},
        {"", ""},  // still sent, as empty strings under their keys
        {kTruck + " Gr\xC3\xB6\xC3\x9F"
                  "e \xE2\x84\xA2",
         std::string("before\0after", 12)},
    };
    // All three shares are made before anything is checked. If the bridge reused one intent, each
    // recorded entry would then show the last row's text.
    for (const Row& r : rows) shareText(bridge(), r.subject, r.body);

    // Fatal on a mismatch, since started(i) would throw for an intent that was never recorded.
    ASSERT_EQ(startedCount(), 3);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        JavaObject intent = started(i);
        EXPECT_EQ(bridge().callString(intent, "getAction", {}), "android.intent.action.SEND");
        EXPECT_EQ(bridge().callString(intent, "getType", {}), "text/plain");
        EXPECT_EQ(extra(intent, "EXTRA_SUBJECT"), rows[i].subject);
        EXPECT_EQ(extra(intent, "EXTRA_TEXT"), rows[i].body);
        // Two extras even for the row of empty strings: an empty subject or body is stored, not
        // skipped.
        EXPECT_EQ(bridge().callInt(intent, "extraCount", {}), 2);
    }
    JavaObject first = started(0);
    JavaObject second = started(1);
    // Two handles have different reference values even for one object, so identity has to be asked
    // of the JVM.
    EXPECT_FALSE(env().IsSameObject(JniJavaBridge::ref(first), JniJavaBridge::ref(second)));
}

TEST_F(JniJavaBridgeTest, StaticStringFieldsArriveAsUtf8) {
    struct Row {
        const char* cls;
        const char* field;
        std::string value;
        const char* shownName;
    };
    // The last row gives the class name with slashes and expects it back with dots, so both
    // spellings are accepted and one is reported. Its value holds a NUL, hence the explicit length
    // 3.
    const Row rows[] = {
        {"android.content.Intent", "ACTION_SEND", "android.intent.action.SEND", "android.content.Intent"},
        {"android.content.Intent", "EXTRA_SUBJECT", "android.intent.extra.SUBJECT", "android.content.Intent"},
        {"android.content.Intent", "EXTRA_TEXT", "android.intent.extra.TEXT", "android.content.Intent"},
        {"longhaul.test.Samples", "TRUCK", kTruck + " Longhaul \xE2\x84\xA2", "longhaul.test.Samples"},
        {"longhaul/test/Samples", "WITH_NUL", std::string("a\0b", 3), "longhaul.test.Samples"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.field);
        JavaClass cls = bridge().findClass(r.cls);
        EXPECT_EQ(cls.name(), r.shownName);
        EXPECT_EQ(bridge().staticString(cls, r.field), r.value);
    }
}

TEST_F(JniJavaBridgeTest, TextCrossesAsJavaCharacters) {
    struct Row {
        std::string sent;
        int javaLength;
        std::string readBack;
    };
    // javaLength counts UTF-16 units, not bytes: the truck is 4 bytes but 2 units, and the German
    // word is 7 bytes but 5 units. In "bad \xFF byte" the one invalid byte becomes one replacement
    // character, giving 4 + 1 + 5 = 10. The encoded surrogate is replaced byte by byte, giving 3.
    const Row rows[] = {
        {kTruck, 2, kTruck},
        {std::string("a\0b", 3), 3, std::string("a\0b", 3)},
        {"Gr\xC3\xB6\xC3\x9F"
         "e",
         5,
         "Gr\xC3\xB6\xC3\x9F"
         "e"},
        {"bad \xFF byte", 10, "bad \xEF\xBF\xBD byte"},               // invalid UTF-8 becomes U+FFFD
        {"\xED\xA0\x80", 3, "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},  // an encoded surrogate too
    };
    // One intent serves every row. Each row overwrites the extra named "key", which is why the
    // count further down is 2 and not 6.
    JavaObject intent = bridge().newObject(bridge().findClass("android.content.Intent"), {});
    for (const Row& r : rows) {
        SCOPED_TRACE(r.readBack);
        bridge().call(intent, "putExtra", {"key", r.sent});
        // Fetching the String as an object lets Java itself report its length. Two conversion
        // mistakes that cancel out on the way there and back would pass the readBack check but not
        // this one.
        JavaObject text = bridge().callObject(intent, "getStringExtra", {"key"});
        EXPECT_EQ(bridge().callInt(text, "length", {}), r.javaLength);
        EXPECT_EQ(bridge().callString(intent, "getStringExtra", {"key"}), r.readBack);
    }

    // A Java null comes back as nullopt, so it cannot be mistaken for an empty string.
    EXPECT_EQ(bridge().callString(intent, "getStringExtra", {"never put"}), std::nullopt);
    // The cast gives the null a type, so it goes across as a null String and the String overload
    // of putExtra can still be chosen.
    bridge().call(intent, "putExtra", {"null", static_cast<const char*>(nullptr)});
    EXPECT_EQ(bridge().callInt(intent, "extraCount", {}), 2);  // "key" and "null"
    // A stored null reads the same as a missing key, so only the count above proves that the call
    // stored something.
    EXPECT_EQ(bridge().callString(intent, "getStringExtra", {"null"}), std::nullopt);
}

TEST_F(JniJavaBridgeTest, OverloadsAreChosenAsJavaWould) {
    JavaObject samples = bridge().newObject(bridge().findClass("longhaul.test.Samples"), {});
    JavaClass intentClass = bridge().findClass("android.content.Intent");
    // Uses the constructor that takes a String, where the share steps use the one without
    // arguments; the argument list alone selects between them.
    JavaObject intent = bridge().newObject(intentClass, {"android.intent.action.VIEW"});
    JavaObject activity = bridge().activity();

    EXPECT_EQ(bridge().callString(intent, "getAction", {}), "android.intent.action.VIEW");
    // A String fits describe(Object) and describe(CharSequence): the more specific one wins.
    EXPECT_EQ(bridge().callString(samples, "describe", {"x"}), "text");
    // An Intent is no CharSequence, so describe(Object) is the only overload that fits.
    EXPECT_EQ(bridge().callString(samples, "describe", {intent}), "object");
    // setTitle takes a CharSequence and getTitle returns one that is a String.
    bridge().call(activity, "setTitle", {"Longhaul"});
    // What counts is the object actually returned, not the declared return type: a CharSequence
    // that is a String at run time is accepted.
    EXPECT_EQ(bridge().callString(activity, "getTitle", {}), "Longhaul");
    // An int picks putExtra(String, int) over putExtra(String, String).
    bridge().call(intent, "putExtra", {"load", 7});
    // The default passed is 0, so a result of 7 can only come from the stored extra.
    EXPECT_EQ(bridge().callInt(intent, "getIntExtra", {"load", 0}), 7);
    // Nothing is found as text, which confirms that the value went in as an int and not as the
    // string "7".
    EXPECT_EQ(bridge().callString(intent, "getStringExtra", {"load"}), std::nullopt);
    // Results of any type may be ignored, and a returned object is a handle of its own.
    bridge().call(samples, "big", {});
    JavaObject same = bridge().callObject(intent, "setType", {"text/plain"});
    // setType returns the intent it was called on, so the two handles hold separate references to
    // one object.
    EXPECT_TRUE(env().IsSameObject(JniJavaBridge::ref(same), JniJavaBridge::ref(intent)));
}

TEST_F(JniJavaBridgeTest, FailuresRaiseJavaErrorNamingTheStepAndLeaveTheJvmUsable) {
    JavaClass intentClass = bridge().findClass("android.content.Intent");
    JavaClass samplesClass = bridge().findClass("longhaul.test.Samples");
    JavaObject intent = bridge().newObject(intentClass, {});
    JavaObject samples = bridge().newObject(samplesClass, {});
    JavaObject activity = bridge().activity();
    JavaBridge& b = bridge();

    // Each entry of mentions must appear somewhere in the message. The rest of the wording is free
    // to change.
    struct Row {
        const char* name;
        std::function<void()> step;
        std::vector<std::string> mentions;
    };
    // The lambdas capture the handles above by reference and run only in the loop below, so those
    // handles must stay alive and unmoved until the loop ends.
    const Row rows[] = {
        {"missing class",
         [&] { b.findClass("android.content.Intentx"); },
         {"Java class android.content.Intentx not found", "NoClassDefFoundError"}},
        {"bad class name", [&] { b.findClass(""); }, {"Java class name"}},
        {"class that cannot initialise",
         [&] { b.findClass("longhaul.test.Broken"); },
         {"Java class longhaul.test.Broken", "Broken"}},
        {"missing method",
         [&] {
             // The method does not exist, so the signature in the message is built from the
             // arguments given: two strings are shown as two java.lang.String.
             b.call(intent, "putExtras", {"a", "b"});
         },
         {"android.content.Intent.putExtras(java.lang.String, java.lang.String) not found"}},
        {"wrong arity",
         [&] { b.call(intent, "putExtra", {"a"}); },
         {"android.content.Intent.putExtra(java.lang.String) not found"}},
        {"missing constructor",
         [&] {
             // Both ints appear by type in the message, which names the constructor by its class.
             b.newObject(intentClass, {1, 2});
         },
         {"Java constructor android.content.Intent(int, int) not found"}},
        {"abstract class",
         [&] { b.newObject(b.findClass("java.lang.Number"), {}); },
         {"java.lang.Number()", "InstantiationException"}},
        {"missing field",
         [&] { b.staticString(intentClass, "ACTION_SENDX"); },
         {"android.content.Intent.ACTION_SENDX not found"}},
        {"int field", [&] { b.staticString(samplesClass, "ANSWER"); }, {"longhaul.test.Samples.ANSWER not found"}},
        {"null field", [&] { b.staticString(samplesClass, "NOTHING"); }, {"longhaul.test.Samples.NOTHING is null"}},
        {"Java exception",
         [&] { b.callString(samples, "fail", {"tyre burst"}); },
         {"longhaul.test.Samples.fail(java.lang.String)", "java.lang.IllegalStateException: tyre burst"}},
        {"exception with a cause",
         [&] { b.call(samples, "failWithCause", {"flat"}); },
         {"java.lang.RuntimeException: wrapped (caused by java.lang.IllegalArgumentException: "
          "flat)"}},
        {"index out of range",
         [&] { b.callObject(activity, "started", {5}); },
         {"RecordingActivity.started(int)", "IndexOutOfBoundsException"}},
        {"object of the wrong class",
         [&] { b.call(activity, "startActivity", {samples}); },
         {"longhaul.test.RecordingActivity.startActivity(longhaul.test.Samples) not found"}},
        {"ambiguous overload",
         [&] { b.callString(samples, "pick", {"x"}); },
         {"pick(java.lang.String) is ambiguous", "pick(java.lang.CharSequence)", "pick(java.lang.Comparable)"}},
        {"static method", [&] { b.callString(samples, "shout", {"x"}); }, {"shout(java.lang.String) is static"}},
        {"int wanted", [&] { b.callInt(intent, "getAction", {}); }, {"returns java.lang.String, not int"}},
        {"object wanted", [&] { b.callObject(intent, "extraCount", {}); }, {"returns int, not an object"}},
        {"String wanted",
         [&] { b.callString(intent, "setAction", {"x"}); },
         {"returned a android.content.Intent, not a String"}},
        {"empty target", [&] { b.call(JavaObject{}, "setAction", {"x"}); }, {"setAction", "empty handle"}},
        {"empty argument",
         [&] {
             // Arguments are counted from 1 in the message: "k" is argument 1 and the empty handle
             // is argument 2.
             b.call(intent, "putExtra", {"k", JavaObject{}});
         },
         {"putExtra", "argument 2 is an empty handle"}},
        {"empty class", [&] { b.newObject(JavaClass{}, {}); }, {"empty class handle"}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        try {
            r.step();
            // Records the failure without leaving the test, so the remaining rows still run.
            ADD_FAILURE() << "no JavaError";
        } catch (const JavaError& error) {
            for (const std::string& part : r.mentions) {
                EXPECT_NE(std::string(error.what()).find(part), std::string::npos) << error.what();
            }
        }
        // A Java exception left pending would make most later JNI calls invalid, so the bridge
        // must have cleared it by the time JavaError arrives.
        EXPECT_FALSE(env().ExceptionCheck());
        // A whole create, call and read sequence after each failure shows that the bridge still
        // works, not merely that no exception is pending.
        JavaObject fresh = b.newObject(intentClass, {});
        b.call(fresh, "setAction", {"still.working"});
        EXPECT_EQ(b.callString(fresh, "getAction", {}), "still.working");
    }
}

TEST_F(JniJavaBridgeTest, ARefusedIntentEndsTheShareAtThatStepAndTheNextPressWorks) {
    JavaObject activity = bridge().activity();
    bridge().call(activity, "refuseIntents", {});
    try {
        shareText(bridge(), "Longhaul", "link");
        ADD_FAILURE() << "no JavaError";
    } catch (const JavaError& error) {
        const std::string message = error.what();
        // The message must name the step that failed as well as the Java exception behind it,
        // checked next.
        EXPECT_NE(message.find("longhaul.test.RecordingActivity.startActivity(android.content.Intent)"),
                  std::string::npos)
            << message;
        EXPECT_NE(message.find("android.content.ActivityNotFoundException: no application accepts "
                               "android.intent.action.SEND"),
                  std::string::npos)
            << message;
    }
    EXPECT_FALSE(env().ExceptionCheck());
    // The activity records nothing when it refuses, so the count of 1 at the end belongs to the
    // second share alone.
    EXPECT_EQ(startedCount(), 0);

    bridge().call(activity, "acceptIntents", {});
    shareText(bridge(), "Longhaul", "link");
    EXPECT_EQ(startedCount(), 1);
}

// Whether a Java object is still held by anything: a weak reference to it is cleared by a full
// collection once no strong reference (a leaked local reference included) is left.
class Watch {
public:
    // Takes any handle type through their common base. The weak reference does not keep the object
    // alive, so watching does not affect the outcome.
    explicit Watch(const JavaRef& handle) : weak_(testJniEnv().NewWeakGlobalRef(JniJavaBridge::ref(handle))) {}
    // Empties the source, so exactly one Watch deletes the weak reference. Vectors of watches
    // depend on this, because copying is ruled out.
    Watch(Watch&& other) noexcept : weak_(std::exchange(other.weak_, nullptr)) {}
    Watch(const Watch&) = delete;
    ~Watch() {
        if (weak_ != nullptr) testJniEnv().DeleteWeakGlobalRef(weak_);
    }
    // A weak reference whose object has been collected compares equal to null. A moved-from Watch
    // holds null and would also answer true, so ask only one that still owns its reference.
    bool collected() const { return testJniEnv().IsSameObject(weak_, nullptr); }

private:
    jweak weak_;
};

TEST_F(JniJavaBridgeTest, HandlesLetGoOfTheirObjects) {
    // Declared outside the block below so that the watches outlive the handles they observe.
    std::optional<Watch> intentWatch, returnedWatch, movedWatch;
    JavaObject kept = bridge().newObject(bridge().findClass("android.content.Intent"), {});
    // The counterpart to the other watches: its object must survive, which shows that collected()
    // does not simply answer true for everything.
    Watch keptWatch(kept);
    {
        // The share steps, whose ignored results (setAction and putExtra return the intent) must
        // not hold it either.
        JavaClass intentClass = bridge().findClass("android.content.Intent");
        JavaObject intent = bridge().newObject(intentClass, {});
        bridge().call(intent, "setAction", {bridge().staticString(intentClass, "ACTION_SEND")});
        bridge().call(intent, "putExtra", {bridge().staticString(intentClass, "EXTRA_TEXT"), "link"});
        intentWatch.emplace(intent);

        JavaObject other = bridge().newObject(intentClass, {});
        // setType returns the same intent, so two handles now share one object. After
        // other.reset() below, returned is the only one left holding it.
        JavaObject returned = bridge().callObject(other, "setType", {"text/plain"});
        returnedWatch.emplace(returned);
        other.reset();
        JavaObject moved = bridge().newObject(intentClass, {});
        movedWatch.emplace(moved);
        // The move hands the reference over to target, which then holds the watched intent alone.
        JavaObject target = std::move(moved);
        target = std::move(returned);  // lets go of the moved intent, takes the returned one
    }
    // Must come after the block has closed, since the handles inside it hold their objects until
    // then.
    collectGarbage();
    EXPECT_TRUE(intentWatch->collected());
    EXPECT_TRUE(returnedWatch->collected());
    EXPECT_TRUE(movedWatch->collected());
    EXPECT_FALSE(keptWatch.collected()) << "a live handle must keep its object";
}

TEST_F(JniJavaBridgeTest, TenThousandSharesLeaveNoReferencesBehind) {
    constexpr int kShares = 10000;
    std::vector<Watch> watches;
    watches.reserve(kShares);
    for (int i = 0; i < kShares; ++i) {
        shareText(bridge(), "Longhaul", "link " + std::to_string(i));
        // The activity is new for this test, so share i is recorded at index i. The temporary
        // handle is gone at the end of the statement, leaving only the weak reference.
        watches.emplace_back(started(i));
    }
    ASSERT_EQ(startedCount(), kShares);
    EXPECT_EQ(extra(started(kShares - 1), "EXTRA_TEXT"), "link " + std::to_string(kShares - 1));

    JavaObject activity = bridge().activity();
    // The activity's own list holds every intent until it is cleared. After that, only a reference
    // leaked by the bridge could keep one alive.
    bridge().call(activity, "clearStarted", {});
    collectGarbage();
    int held = 0;
    // Counting the survivors gives one failure with a total, instead of up to 10,000 separate
    // ones.
    for (const Watch& w : watches) held += w.collected() ? 0 : 1;
    EXPECT_EQ(held, 0);
}

TEST_F(JniJavaBridgeTest, AnotherThreadIsAttachedForItsCalls) {
    std::string failure;
    // The new thread is not attached to the JVM, so the bridge has to attach it. testJniEnv()
    // would throw there, which is why the thread runs shareText and nothing else of the fixture.
    std::thread worker([&] {
        try {
            // JavaError is caught inside the thread, because an exception leaving a thread's
            // function ends the process.
            shareText(bridge(), "from a worker", "link");
        } catch (const JavaError& error) { failure = error.what(); }
    });
    // After the join, failure can be read without a lock and the recorded intent is complete.
    worker.join();
    EXPECT_EQ(failure, "");
    ASSERT_EQ(startedCount(), 1);
    EXPECT_EQ(extra(started(0), "EXTRA_SUBJECT"), "from a worker");
}

TEST(JniJavaBridge, WithoutAnActivityOrVmItSaysSo) {
    // Having no activity function is accepted at construction; the error comes when the activity
    // is asked for.
    JniJavaBridge none(&testJvm(), {});
    EXPECT_THROW(none.activity(), JavaError);
    // Here the function exists but returns null, which must end in a JavaError too and not in an
    // empty handle.
    JniJavaBridge empty(&testJvm(), [](JNIEnv&) { return jobject{nullptr}; });
    try {
        empty.activity();
        ADD_FAILURE() << "no JavaError";
    } catch (const JavaError& error) {
        EXPECT_NE(std::string(error.what()).find("no activity"), std::string::npos) << error.what();
    }
    // Without a VM no call could work, so the constructor itself refuses.
    EXPECT_THROW(JniJavaBridge(nullptr, {}), JavaError);
}

}  // namespace
}  // namespace lh
