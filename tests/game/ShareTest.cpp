// SPDX-License-Identifier: MIT
// The share button without a JVM: the steps of the send intent against a recording bridge (order,
// failure at any step, handles let go), a platform's share sheet, and the desktop fallback to the
// clipboard with its note.
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/ScenarioHooks.h"
#include "engine/services/Clipboard.h"
#include "engine/services/JavaBridge.h"
#include "engine/services/ShareChannel.h"
#include "engine/ui/Toast.h"
#include "game/ads/Share.h"
#include "tests/StubPlatform.h"
#include "tests/TestEngine.h"

namespace {

// Presses a Share component through the engine's own callback path and checks which of three ways
// the share takes: a Java bridge if one is set, else the platform's share sheet, else the
// clipboard with a note. The fixture builds an engine per make(), and press() drives the
// component. Results are read back from the bridge's step list, the stub platform, the clipboard,
// the toast, the log and the counters kept by the engine's hooks. A bridge has to be handed to the
// channel after make(), because the channel belongs to the engine made there.
const std::string kLink = "https://play.google.com/store/apps/details?id=com.longhaul.cargotruck";

// A bridge that writes down every step it is asked for, can refuse the n-th one, and counts the
// handles it gave out that are still held.
class RecordingBridge : public lh::JavaBridge {
public:
    // A step is listed before it can be refused, so after a refusal the last entry is the step
    // that failed.
    std::vector<std::string> steps;
    int refuseStep = -1;  // index into steps; -1 refuses none
    // Goes up in make() and down in release(); 0 after a press means no handle outlived it.
    int held = 0;

    // step() runs before make(), so a refused call throws without having counted a handle. The
    // class handle carries its name, which newObject() and staticString() print.
    lh::JavaClass findClass(std::string_view name) override {
        step("findClass " + std::string(name));
        return lh::JavaClass(*this, make("class"), std::string(name));
    }
    lh::JavaObject newObject(const lh::JavaClass& cls, lh::JavaArgs args) override {
        step("new " + cls.name() + describe(args));
        return lh::JavaObject(*this, make("intent"));
    }
    // Returns the field's name in angle brackets rather than a real constant, so a later step
    // shows which constant was passed on: ACTION_SEND turns up as "<ACTION_SEND>" in setAction.
    std::string staticString(const lh::JavaClass& cls, std::string_view field) override {
        step(cls.name() + "." + std::string(field));
        return "<" + std::string(field) + ">";
    }
    void call(const lh::JavaObject& target, std::string_view method, lh::JavaArgs args) override {
        step(name(target) + "." + std::string(method) + describe(args));
    }
    // This and the next two calls throw without listing a step, so a share that began to use them
    // would end in an error instead of passing unnoticed.
    lh::JavaObject callObject(const lh::JavaObject&, std::string_view, lh::JavaArgs) override {
        throw lh::JavaError("not used by sharing");
    }
    std::optional<std::string> callString(const lh::JavaObject&, std::string_view, lh::JavaArgs) override {
        throw lh::JavaError("not used by sharing");
    }
    std::int32_t callInt(const lh::JavaObject&, std::string_view, lh::JavaArgs) override {
        throw lh::JavaError("not used by sharing");
    }
    lh::JavaObject activity() override {
        step("activity");
        return lh::JavaObject(*this, make("activity"));
    }

private:
    // Compares the index of the entry just added with refuseStep: with refuseStep 3 the fourth
    // call makes the size 4, and 4 - 1 == 3 throws. The index is at least 0 here, so -1 matches
    // nothing.
    void step(std::string s) {
        steps.push_back(s);
        if (static_cast<int>(steps.size()) - 1 == refuseStep) throw lh::JavaError("refused at " + s);
    }
    // The handle is no address but the 1-based position of its kind in names_: the first is 1, the
    // second 2. Counting from 1 keeps a real handle apart from null, and it must not be
    // dereferenced.
    void* make(const char* kind) {
        ++held;
        names_.push_back(kind);
        return reinterpret_cast<void*>(static_cast<std::uintptr_t>(names_.size()));
    }
    // Undoes make(): handle 2 reads names_[1], and 0 is printed as null.
    std::string name(const lh::JavaRef& r) const {
        auto i = reinterpret_cast<std::uintptr_t>(r.get());
        return i == 0 ? "null" : names_[i - 1];
    }
    std::string describe(lh::JavaArgs args) const {
        std::string out = "(";
        for (const lh::JavaArg& a : args) {
            // The text starts as "(", so a length above 1 means an argument is already there. Even
            // an empty string adds its two quotes, so the comma is not lost after it.
            if (out.size() > 1) out += ", ";
            if (a.kind() == lh::JavaArg::Kind::String) out += "\"" + std::string(a.text()) + "\"";
            else if (a.kind() == lh::JavaArg::Kind::Object) out += name(a.object());
            else out += std::to_string(a.number());
        }
        return out + ")";
    }
    // Lowers the count only. names_ keeps its entry, so the positions behind other handles do not
    // shift.
    void release(void*) noexcept override { --held; }

    std::vector<std::string> names_;
};

// Holds one engine at a time with a scene of a single Share component; tests that need other
// settings or a platform call make() again.
class ShareTest : public ::testing::Test {
protected:
    void make(std::map<std::string, std::string> settings = {}, lh::Platform* platform = nullptr) {
        // The old engine is destroyed before the next is constructed; the assignment alone would
        // build the new one while the old still lived.
        te.reset();
        te = std::make_unique<lhtest::TestEngine>(std::move(settings), true, std::filesystem::path{}, platform);
        ASSERT_EQ(te->loadScene(R"({"objects": [{"name": "Menu", "components": [{"type": "Share"}]}]})"), "");
        te->frames(1);
        share = te->find("/Menu")->getComponent<game::Share>();
        ASSERT_NE(share, nullptr);
    }
    // A press of a button bound to Share.shareText: the operation called by name inside the
    // engine's callback boundary.
    void press() {
        lh::Engine& e = te->engine();
        // The two kinds of failure part here: an error returned by the registry fails the test,
        // while an exception from the share is left to guard(), and the tests look for it in the
        // log under the name given here.
        e.guard(share, "shareText", [&] {
            if (auto err = e.registry().call(*share, "shareText", std::nullopt)) ADD_FAILURE() << *err;
        });
    }
    // te-> reaches the test wrapper (frames, run, find), while (*te)-> goes on through the wrapper
    // to the engine itself.
    lh::ShareChannel& channel() { return *(*te)->subsystem<lh::ShareChannel>(); }
    lh::Clipboard& clipboard() { return *(*te)->subsystem<lh::Clipboard>(); }
    lh::Toast& toast() { return *(*te)->subsystem<lh::Toast>(); }
    // "(none)" tells a name without a value from a value that is empty.
    std::string counter(const char* name) { return (*te)->hooks().share(name).value_or("(none)"); }
    // Counts over the whole log so far, so a test with several failures compares it with an
    // earlier count.
    int errors() { return (*te)->log().countContaining("error: "); }

    // Declared before te, so it is destroyed after the engine that was given a pointer to it.
    lhtest::StubPlatform sheet;  // a platform with a share sheet, for the tests that ask for it
    std::unique_ptr<lhtest::TestEngine> te;
    // Borrowed from the scene inside te; make() looks it up again for every new engine.
    game::Share* share = nullptr;
};

TEST_F(ShareTest, ThePressTakesTheEightStepsOfTheSendIntentInOrder) {
    make({{"share.subject", "Longhaul"}, {"share.text", kLink}});
    auto owned = std::make_unique<RecordingBridge>();
    // Ownership moves to the channel on the next line, so this reference is the way to read the
    // steps afterwards.
    RecordingBridge& bridge = *owned;
    channel().setJava(std::move(owned));

    press();
    // Eleven entries for eight steps, because the three reads of static fields (ACTION_SEND,
    // EXTRA_SUBJECT, EXTRA_TEXT) are recorded as well.
    const std::vector<std::string> expected = {
        "findClass android.content.Intent",
        "new android.content.Intent()",
        "android.content.Intent.ACTION_SEND",
        "intent.setAction(\"<ACTION_SEND>\")",
        "intent.setType(\"text/plain\")",
        "android.content.Intent.EXTRA_SUBJECT",
        "intent.putExtra(\"<EXTRA_SUBJECT>\", \"Longhaul\")",
        "android.content.Intent.EXTRA_TEXT",
        "intent.putExtra(\"<EXTRA_TEXT>\", \"" + kLink + "\")",
        "activity",
        "activity.startActivity(intent)",
    };
    EXPECT_EQ(bridge.steps, expected);
    EXPECT_EQ(bridge.held, 0) << "the class, intent and activity handles belong to the one call";
    EXPECT_EQ(errors(), 0);
    EXPECT_EQ(counter("sent"), "1");
    EXPECT_EQ(counter("subject"), "Longhaul");
    EXPECT_EQ(counter("text"), kLink);
    // With a send intent the clipboard is left alone and nothing is shown.
    EXPECT_EQ(clipboard().text(), "");
    EXPECT_FALSE(toast().visible());

    // Only the step list is emptied. The handle numbers run on, but steps print kinds and not
    // numbers, so the second press can equal the same list.
    bridge.steps.clear();
    press();
    EXPECT_EQ(bridge.steps, expected) << "each press builds a fresh intent";
    EXPECT_EQ(counter("sent"), "2");
}

TEST_F(ShareTest, AFailureAtAnyStepEndsThePressThereWithOneErrorLine) {
    make();
    auto owned = std::make_unique<RecordingBridge>();
    RecordingBridge& bridge = *owned;
    channel().setJava(std::move(owned));
    // Eleven is the number of entries a full press records, as listed in the test above; a step
    // added to the intent has to raise this bound too, or the last one is never refused.
    for (int refused = 0; refused < 11; ++refused) {
        SCOPED_TRACE(refused);
        bridge.steps.clear();
        bridge.refuseStep = refused;
        int before = errors();
        press();
        EXPECT_EQ(static_cast<int>(bridge.steps.size()), refused + 1) << "no step after the failing one";
        EXPECT_EQ(errors(), before + 1);
        // The log keeps the lines of earlier rounds, yet the count is 1 because each step's text
        // differs from the others.
        EXPECT_EQ((*te)->log().countContaining("error: Share: refused at " + bridge.steps.back() + " (in shareText)"),
                  1);
        EXPECT_EQ(bridge.held, 0);
    }
    EXPECT_EQ(counter("sent"), "0") << "a refused share is not counted";
    EXPECT_FALSE(toast().visible());

    // The game goes on: frames run and the next press goes through.
    te->frames(3);
    bridge.refuseStep = -1;
    press();
    EXPECT_EQ(counter("sent"), "1");
}

TEST_F(ShareTest, OnTheDesktopThePressCopiesTitleAndLinkAndSaysSo) {
    struct Row {
        const char* name;
        std::string subject, text;
        std::string clipboard, note;
    };
    // Title and link are joined by a newline only when both are there, and the note names the
    // title only when there is one. The last row checks that bytes outside ASCII come through
    // unchanged.
    const Row rows[] = {
        {"both", "Longhaul", kLink, "Longhaul\n" + kLink, "Copied to the clipboard: Longhaul"},
        {"no subject", "", kLink, kLink, "Copied to the clipboard"},
        {"no link", "Longhaul", "", "Longhaul", "Copied to the clipboard: Longhaul"},
        {"unicode", "Longhaul \xF0\x9F\x9A\x9A", "https://x.example/?id=a&b=\xC3\xB6",
         "Longhaul \xF0\x9F\x9A\x9A\nhttps://x.example/?id=a&b=\xC3\xB6",
         "Copied to the clipboard: Longhaul \xF0\x9F\x9A\x9A"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        make({{"share.subject", r.subject}, {"share.text", r.text}});
        // Without this the press could take the send intent, and the clipboard checks below would
        // test nothing.
        ASSERT_EQ(channel().java(), nullptr);
        EXPECT_FALSE(clipboard().usesSystem()) << "a headless run never touches the user's clipboard";

        press();
        EXPECT_EQ(clipboard().text(), r.clipboard);
        EXPECT_TRUE(toast().visible());
        EXPECT_EQ(toast().text(), r.note);
        EXPECT_EQ(counter("sent"), "1");
        EXPECT_EQ(counter("subject"), r.subject);
        EXPECT_EQ(counter("text"), r.text);
        press();
        EXPECT_EQ(counter("sent"), "2");
        EXPECT_EQ(errors(), 0);
    }
}

TEST_F(ShareTest, APlatformWithAShareSheetGetsTitleAndLinkInsteadOfTheClipboard) {
    make({{"share.subject", "Longhaul"}, {"share.text", kLink}}, &sheet);
    press();
    ASSERT_EQ(sheet.shared.size(), 1u);
    EXPECT_EQ(sheet.shared[0], std::make_pair(std::string("Longhaul"), kLink));
    EXPECT_EQ(clipboard().text(), "");
    // The stub's own clipboard is checked besides the engine's, so a copy made through the
    // platform would show too.
    EXPECT_EQ(sheet.clipboardHeld, "");
    EXPECT_FALSE(toast().visible()) << "the share sheet is the platform's own answer";
    EXPECT_EQ(counter("sent"), "1");
    EXPECT_EQ(errors(), 0);

    // A sheet that refuses ends the press with one error line; the share is not counted.
    sheet.refusal = "no app takes text";
    press();
    EXPECT_EQ(
        (*te)->log().countContaining("error: Share: the share sheet refused it: no app takes text (in shareText)"), 1);
    EXPECT_EQ(counter("sent"), "1");
    EXPECT_FALSE(toast().visible());

    // With a Java bridge the send intent is the way, share sheet or not.
    sheet.refusal.clear();
    auto owned = std::make_unique<RecordingBridge>();
    RecordingBridge& bridge = *owned;
    channel().setJava(std::move(owned));
    press();
    EXPECT_FALSE(bridge.steps.empty());
    // Still the one share from the first press: neither the refused press nor the one through the
    // bridge was added.
    EXPECT_EQ(sheet.shared.size(), 1u);
    EXPECT_EQ(counter("sent"), "2");
}

TEST_F(ShareTest, TheNoteStaysTwoAndAHalfSecondsOfUnscaledTime) {
    make();
    (*te)->time().setScale(0);  // a paused game still clears the note
    press();
    // The limit is tested from both sides: at 2.4 s the note is up, at 2.4 + 0.2 = 2.6 s it is
    // gone.
    te->run(2.4f);
    EXPECT_TRUE(toast().visible());
    te->run(0.2f);
    EXPECT_FALSE(toast().visible());
    EXPECT_EQ(toast().text(), "");

    // A second press while the note is up starts its time again.
    press();
    te->run(2.0f);
    press();
    // Now 4.0 s after the first press but 2.0 s after the second, so the note is up only if its
    // time was restarted; 0.6 s more makes 2.6 s and ends it.
    te->run(2.0f);
    EXPECT_TRUE(toast().visible());
    te->run(0.6f);
    EXPECT_FALSE(toast().visible());
}

TEST_F(ShareTest, TheSubjectAndTextComeOnlyFromTheSettings) {
    lhtest::TestEngine t;
    // The name is spliced into the scene's JSON as a field of Share; loading has to refuse it,
    // naming both the field and the object it stands on.
    for (const char* field : {"subject", "body"}) {
        SCOPED_TRACE(field);
        std::string err =
            t.loadScene(std::string(R"({"objects": [{"name": "Menu", "components": [{"type": "Share", ")") + field +
                        R"(": "x"}]}]})");
        EXPECT_NE(err.find(std::string("Share.") + field + ": unknown field"), std::string::npos) << err;
        EXPECT_NE(err.find("Menu"), std::string::npos) << err;
    }
}

TEST_F(ShareTest, ANewRunCountsItsOwnShares) {
    make();
    press();
    ASSERT_EQ(counter("sent"), "1");
    ASSERT_TRUE((*te)->relaunch());
    EXPECT_EQ(counter("sent"), "0");
    EXPECT_EQ(counter("subject"), "");
    EXPECT_FALSE(toast().visible());
    // A name nobody publishes gives no value at all, unlike "subject" above, which is there but
    // empty.
    EXPECT_EQ((*te)->hooks().share("shares"), std::nullopt);
}

}  // namespace
