// SPDX-License-Identifier: MIT
// The share button through the JNI bridge in a real JVM: a game engine whose platform has our
// stand-in intent class and a recording activity, pressed the way a bound button presses it.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/ScenarioHooks.h"
#include "engine/data/Settings.h"
#include "engine/services/Clipboard.h"
#include "engine/services/JniJavaBridge.h"
#include "engine/services/ShareChannel.h"
#include "engine/ui/Toast.h"
#include "game/ads/Share.h"
#include "tests/TestEngine.h"
#include "tests/jni/TestJvm.h"

namespace {

using lh::test::testJniEnv;
using lh::test::testJvm;

// A game engine with the menu's share component whose share channel reaches a fresh recording
// activity; a second bridge of the test's own reads back what the activity received.
class ShareJniTest : public ::testing::Test {
protected:
    // Can be called several times in one test. Each call builds a new engine with the given
    // setting overrides, while the activity and the probe are made once and kept, so intents
    // recorded earlier are still there.
    void make(std::map<std::string, std::string> settings = {}) {
        // The previous engine and its bridge go first; share points into that engine and is stale
        // until it is set again below.
        te.reset();
        if (activity_ == nullptr) {
            JNIEnv& env = testJniEnv();
            jclass cls = env.FindClass("longhaul/test/RecordingActivity");
            ASSERT_NE(cls, nullptr) << "stand-in classes missing from " << LONGHAUL_JAVA_CLASSES;
            jobject made = env.NewObject(cls, env.GetMethodID(cls, "<init>", "()V"));
            // Global, because the engine's bridge and the probe both make their local references
            // from it for as long as the test runs.
            activity_ = env.NewGlobalRef(made);
            env.DeleteLocalRef(made);
            env.DeleteLocalRef(cls);
            probe_.emplace(&testJvm(), [this](JNIEnv& e) { return e.NewLocalRef(activity_); });
        }
        te = std::make_unique<lhtest::TestEngine>(std::move(settings));
        (*te)->subsystem<lh::ShareChannel>()->setJava(
            std::make_unique<lh::JniJavaBridge>(&testJvm(), [this](JNIEnv& e) { return e.NewLocalRef(activity_); }));
        // loadScene returns an error text, so an empty string means the scene loaded.
        ASSERT_EQ(te->loadScene(R"({"objects": [{"name": "Menu", "components": [{"type": "Share"}]}]})"), "");
        te->frames(1);
        share = te->find("/Menu")->getComponent<game::Share>();
        ASSERT_NE(share, nullptr);
    }
    void TearDown() override {
        te.reset();  // the engine's bridge goes before the activity it reaches
        // The probe's function also reads activity_, so it has to go before the reference is
        // deleted.
        probe_.reset();
        if (activity_ != nullptr) testJniEnv().DeleteGlobalRef(activity_);
    }

    // A press of a button bound to Share.shareText: the operation called by name inside the
    // engine's callback boundary.
    void press() {
        lh::Engine& e = te->engine();
        // An exception from the component ends at guard, which logs it with the operation's name.
        // A refused share therefore shows up in the log and not as an exception in the test.
        e.guard(share, "shareText", [&] {
            // The returned text reports that the call by name failed, which is a fault in the
            // test's setup. A refusal by the activity does not arrive this way.
            if (auto err = e.registry().call(*share, "shareText", std::nullopt)) ADD_FAILURE() << *err;
        });
    }
    void onActivity(const char* method) {
        lh::JavaObject a = probe_->activity();
        probe_->call(a, method, {});
    }
    int startedCount() {
        lh::JavaObject a = probe_->activity();
        return probe_->callInt(a, "startedCount", {});
    }
    lh::JavaObject started(int i) {
        lh::JavaObject a = probe_->activity();
        return probe_->callObject(a, "started", {i});
    }
    std::optional<std::string> text(const lh::JavaObject& o, const char* method) {
        return probe_->callString(o, method, {});
    }
    int number(const lh::JavaObject& o, const char* method) { return probe_->callInt(o, method, {}); }
    std::optional<std::string> extra(const lh::JavaObject& intent, const char* key) {
        lh::JavaClass cls = probe_->findClass("android.content.Intent");
        return probe_->callString(intent, "getStringExtra", {probe_->staticString(cls, key)});
    }
    // A counter that was never set reads "(none)", so it cannot pass for an empty subject or text.
    std::string counter(const char* name) { return (*te)->hooks().share(name).value_or("(none)"); }

    std::unique_ptr<lhtest::TestEngine> te;
    // Owned by the engine in te and valid only until the next make() or TearDown.
    game::Share* share = nullptr;

private:
    jobject activity_ = nullptr;
    // Separate from the bridge inside the engine, so reading results does not depend on the engine
    // or its state.
    std::optional<lh::JniJavaBridge> probe_;
};

TEST_F(ShareJniTest, EachPressStartsOneSendIntentWithTheSettingsAsExtras) {
    struct Row {
        const char* name;
        std::map<std::string, std::string> overrides;
    };
    const Row rows[] = {
        {"shipped settings", {}},
        {"empty subject", {{"share.subject", ""}}},  // still sent, as "" under its key
        {"empty text", {{"share.text", ""}}},
        {"beyond ASCII",
         {{"share.subject",
           "Longhaul \xF0\x9F\x9A\x9A Gr\xC3\xB6\xC3\x9F"
           "e"}}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        make(r.overrides);
        // The activity outlives each row's engine. Without clearing it, the second row would count
        // 4 intents instead of 2.
        onActivity("clearStarted");
        // The expected texts come from the running engine's settings, so the overrides are
        // included and the shipped wording can change without touching this test.
        const std::string wantSubject = (*te)->settings().getString("share.subject");
        const std::string wantText = (*te)->settings().getString("share.text");
        // Guards the comparisons below: two missing settings could otherwise match as equal empty
        // texts.
        ASSERT_TRUE((*te)->settings().has("share.subject") && (*te)->settings().has("share.text"));

        press();
        press();
        ASSERT_EQ(startedCount(), 2);
        for (int i = 0; i < 2; ++i) {
            SCOPED_TRACE(i);
            lh::JavaObject intent = started(i);
            EXPECT_EQ(text(intent, "getAction"), "android.intent.action.SEND");
            EXPECT_EQ(text(intent, "getType"), "text/plain");
            EXPECT_EQ(extra(intent, "EXTRA_SUBJECT"), wantSubject);
            EXPECT_EQ(extra(intent, "EXTRA_TEXT"), wantText);
            EXPECT_EQ(number(intent, "extraCount"), 2);
        }
        lh::JavaObject first = started(0), second = started(1);
        EXPECT_FALSE(testJniEnv().IsSameObject(lh::JniJavaBridge::ref(first), lh::JniJavaBridge::ref(second)))
            << "each press builds a fresh intent";
        // The counter is back to zero in each row because the engine is new, unlike the activity's
        // list.
        EXPECT_EQ(counter("sent"), "2");
        EXPECT_EQ(counter("subject"), wantSubject);
        EXPECT_EQ(counter("text"), wantText);
        EXPECT_EQ((*te)->log().countContaining("error: "), 0);
        // On a phone the platform offers the apps: no clipboard copy and no note of ours.
        EXPECT_EQ((*te)->subsystem<lh::Clipboard>()->text(), "");
        EXPECT_FALSE((*te)->subsystem<lh::Toast>()->visible());
    }
}

TEST_F(ShareJniTest, ARefusedIntentEndsThePressWithOneErrorLineAndTheGameGoesOn) {
    make();
    onActivity("refuseIntents");
    press();
    EXPECT_EQ(startedCount(), 0);
    EXPECT_EQ((*te)->log().countContaining("error: "), 1);
    // With exactly one error line in all and one that starts this way, they must be the same line.
    // The two checks after it tie the Java exception and the operation's name to the refusal too.
    EXPECT_EQ((*te)->log().countContaining("error: Share: "), 1);
    EXPECT_EQ(
        (*te)->log().countContaining("ActivityNotFoundException: no application accepts android.intent.action.SEND"),
        1);
    EXPECT_EQ((*te)->log().countContaining("(in shareText)"), 1);
    EXPECT_EQ(counter("sent"), "0") << "a refused share is not counted as sent";
    EXPECT_FALSE(testJniEnv().ExceptionCheck());
    EXPECT_FALSE((*te)->subsystem<lh::Toast>()->visible()) << "nothing is shown to the player";

    // Frames still run after the failure, so the press that follows happens in a game that has
    // carried on.
    te->frames(10);
    onActivity("acceptIntents");
    press();
    EXPECT_EQ(startedCount(), 1);
    EXPECT_EQ(counter("sent"), "1");
    // The log keeps its earlier lines, so a total that is still 1 means the second press added no
    // error.
    EXPECT_EQ((*te)->log().countContaining("error: "), 1);
}

}  // namespace
