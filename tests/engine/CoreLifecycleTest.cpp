// SPDX-License-Identifier: MIT
// The engine's lifecycle, frame, sequences, missing references and scene loads, recorded by a
// probe component in small scenes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/MissingReference.h"
#include "engine/core/Refs.h"
#include "engine/data/TypeBuilder.h"
#include "tests/TestEngine.h"

namespace {

// Where probes write their events. It is global because the engine creates the probes from scene
// data, which cannot carry a pointer to the test's list. While it is null, events are dropped.
std::vector<std::string>* gEvents = nullptr;

// Records every callback it gets as "name:callback".
class Probe : public lh::Component {
public:
    // Set from the scene to tell probes apart in the recorded events.
    std::string label;
    lh::ObjectRef target;
    // Length in seconds of both waits in steps().
    float wait = 1.0f;
    bool runSequenceOnStart = false;

    void awake() override { note("awake"); }
    void onEnable() override { note("onEnable"); }
    void onDisable() override { note("onDisable"); }
    void start() override {
        note("start");
        // The name given here is the one that appears in the log when the sequence fails, as in
        // "(in steps)".
        if (runSequenceOnStart) startSequence("steps", steps());
    }
    void update() override { note("update"); }
    void lateUpdate() override { note("lateUpdate"); }
    void fixedUpdate() override { note("fixedUpdate"); }
    void onDestroy() override { note("onDestroy"); }

    // A coroutine with two waits. It runs up to the first co_await when started and is resumed by
    // later frames. The target is used between step2 and step3, so an empty one ends the sequence
    // after step2 has been noted.
    lh::Sequence steps() {
        note("step1");
        co_await lh::seconds(wait);
        note("step2");
        target->setActive(true);  // throws when the target is empty
        note("step3");
        co_await lh::seconds(wait);
        note("step4");
    }
    void poke() { note("poke"); }
    // The two notes bracket the use of target: "before" without "after" shows that the call
    // stopped at the reference.
    void useTarget() {
        note("before");
        target->setActive(false);
        note("after");
    }

    // Makes the fields settable from scene JSON and the two methods callable by name, which
    // invoke() and registry().call() rely on. A member left out here would be refused by the
    // loader as an unknown field.
    static void reflect(lh::TypeBuilder<Probe>& t) {
        t.field("label", &Probe::label)
            .field("target", &Probe::target)
            .field("wait", &Probe::wait)
            .field("runSequenceOnStart", &Probe::runSequenceOnStart)
            .op("poke", &Probe::poke)
            .op("useTarget", &Probe::useTarget);
    }

private:
    void note(const std::string& what) {
        if (gEvents) gEvents->push_back(label + ":" + what);
    }
};

// Gives each test a new engine that knows the Probe type, and an empty event list.
class CoreTest : public ::testing::Test {
protected:
    // Must come before a scene is loaded: the loader refuses unregistered types, and awake is
    // already recorded during the load.
    void SetUp() override {
        gEvents = &events;
        te.engine().registry().add<Probe>("Probe", &Probe::reflect);
    }
    // Runs before the members are destroyed, so callbacks made while the engine shuts down are not
    // recorded.
    void TearDown() override { gEvents = nullptr; }

    // Returns the events since the previous call and clears the list, so each check covers just
    // the step before it.
    std::vector<std::string> take() {
        auto e = events;
        events.clear();
        return e;
    }
    // Declared before te and therefore destroyed after it.
    std::vector<std::string> events;
    lhtest::TestEngine te;
};

using Events = std::vector<std::string>;

TEST_F(CoreTest, LifecycleOrderOfAFrame) {
    ASSERT_EQ(te.loadScene(R"({"objects": [
        {"name": "A", "components": [{"type": "Probe", "label": "A"}],
         "children": [{"name": "B", "components": [{"type": "Probe", "label": "B"}]}]},
        {"name": "C", "active": false, "components": [{"type": "Probe", "label": "C"}]}]})"),
              "");
    // Loading already runs awake and onEnable, as a pair per component and parent before child.
    // start waits for the first frame, and the inactive C gets nothing.
    EXPECT_EQ(take(), (Events{"A:awake", "A:onEnable", "B:awake", "B:onEnable"}));
    // 0.02 s frame: one fixed step between start and update.
    te.engine().frame(0.02f);
    // Each phase finishes for both objects before the next one begins; A does not run its whole
    // frame ahead of B.
    EXPECT_EQ(take(), (Events{"A:start", "B:start", "A:fixedUpdate", "B:fixedUpdate", "A:update", "B:update",
                              "A:lateUpdate", "B:lateUpdate"}));
    // The inactive object gets nothing until it is shown; then awake once and start before update.
    te.find("/C")->setActive(true);
    // setActive calls these at once, without waiting for a frame.
    EXPECT_EQ(take(), (Events{"C:awake", "C:onEnable"}));
    te.find("/C")->setActive(false);
    te.find("/C")->setActive(true);
    // awake does not come a second time, and start is still owed because no frame has run since C
    // was first shown.
    EXPECT_EQ(take(), (Events{"C:onDisable", "C:onEnable"}));
    // Half of a 0.02 s step, so fixedUpdate is absent from the list below.
    te.engine().frame(0.01f);  // no fixed step yet
    EXPECT_EQ(take(),
              (Events{"C:start", "A:update", "B:update", "C:update", "A:lateUpdate", "B:lateUpdate", "C:lateUpdate"}));
    // Hiding a parent disables its children; destroying runs onDisable then onDestroy.
    te.find("/A")->setActive(false);
    // Hiding A reaches B through the hierarchy, although B itself was never switched off.
    EXPECT_EQ(take(), (Events{"A:onDisable", "B:onDisable"}));
    te.engine().destroyObject(*te.find("/C"));
    EXPECT_EQ(take(), (Events{"C:onDisable", "C:onDestroy"}));
    // The object is gone from lookups immediately, not at the end of the frame.
    EXPECT_EQ(te.find("/C"), nullptr);
}

TEST_F(CoreTest, FixedStepsFollowScaledTime) {
    ASSERT_EQ(te.loadScene(R"({"objects": [{"name": "A", "components": [{"type": "Probe", "label": "A"}]}]})"), "");
    te.frames(1);
    // Discards the events of the load and the first frame, which would otherwise add to the first
    // count.
    take();
    auto fixedCount = [&] {
        auto e = take();
        return std::count(e.begin(), e.end(), "A:fixedUpdate");
    };
    te.engine().frame(0.1f);
    // 0.1 s holds five steps of 0.02 s.
    EXPECT_EQ(fixedCount(), 5);
    te.engine().time().setScale(0);
    te.engine().frame(0.1f);
    // At scale 0 no game time passes, so a frame of any length brings no fixed step.
    EXPECT_EQ(fixedCount(), 0);
    te.engine().time().setScale(0.5f);
    te.engine().frame(0.08f);
    // 0.08 s at half speed is 0.04 s of game time, which is two steps. The paused 0.1 s is not
    // made up for.
    EXPECT_EQ(fixedCount(), 2);
}

TEST_F(CoreTest, SequenceRunsToFirstWaitAtOnceAndFollowsScaledTime) {
    ASSERT_EQ(te.loadScene(R"({"objects": [
        {"name": "T", "active": false},
        {"name": "A", "components": [{"type": "Probe", "label": "A", "target": "/T", "wait": 1.0, "runSequenceOnStart": true}]}]})"),
              "");
    take();
    te.frames(1);
    auto e = take();
    // start() ran step1 before returning, inside the same frame.
    ASSERT_GE(e.size(), 2u);
    EXPECT_EQ(e[0], "A:start");
    EXPECT_EQ(e[1], "A:step1");
    // Drains the list and keeps the step events, leaving out the updates that each frame adds.
    auto steps = [&] {
        Events out;
        for (auto& s : take())
            if (s.find(":step") != std::string::npos) out.push_back(s);
        return out;
    };
    // With the first frame this makes 59, just short of the one second wait at 60 frames a second.
    // The two frames that follow pass it, with room for rounding.
    te.frames(58);
    EXPECT_EQ(steps(), Events{});
    te.frames(2);
    // No wait separates step2 from step3, so both come from the same resume.
    EXPECT_EQ(steps(), (Events{"A:step2", "A:step3"}));
    EXPECT_TRUE(te.find("/T")->activeInHierarchy());
    // Time scale 0 freezes the wait, however many frames pass.
    te.engine().time().setScale(0);
    te.frames(300);
    EXPECT_EQ(steps(), Events{});
    te.engine().time().setScale(1);
    // The second wait began at step3 and has barely advanced, so about a second of unfrozen frames
    // is needed to finish it.
    te.frames(61);
    EXPECT_EQ(steps(), Events{"A:step4"});
}

TEST_F(CoreTest, SequenceEndsWithItsObject) {
    ASSERT_EQ(te.loadScene(R"({"objects": [
        {"name": "T"},
        {"name": "A", "components": [{"type": "Probe", "label": "A", "target": "/T", "runSequenceOnStart": true}]}]})"),
              "");
    te.frames(1);
    auto* probe = te.find("/A")->getComponent<Probe>();
    EXPECT_EQ(probe->runningSequences(), 1);
    te.find("/A")->setActive(false);
    // Hiding the object ends its sequence rather than pausing it.
    EXPECT_EQ(probe->runningSequences(), 0);
    te.find("/A")->setActive(true);
    // Drops the step1 recorded at the start, which the search below would otherwise find.
    take();
    // Well past the one second wait. Showing A again neither resumes the old sequence nor starts
    // another, since start runs once per component.
    te.frames(200);
    for (auto& s : take()) EXPECT_EQ(s.find("step"), std::string::npos) << s;
}

TEST_F(CoreTest, MissingReferenceLogsOneLineAndKeepsEarlierSteps) {
    ASSERT_EQ(te.loadScene(R"({"objects": [
        {"name": "A", "components": [{"type": "Probe", "label": "A", "target": null, "wait": 0.1, "runSequenceOnStart": true}]},
        {"name": "B", "components": [{"type": "Probe", "label": "B"}]}]})"),
              "");
    // Ten frames are enough to pass the 0.1 s wait and reach the empty target.
    te.frames(10);
    auto e = take();
    EXPECT_NE(std::find(e.begin(), e.end(), "A:step2"), e.end());
    EXPECT_EQ(std::find(e.begin(), e.end(), "A:step3"), e.end());
    // The other components went on updating in the same frames.
    EXPECT_NE(std::find(e.begin(), e.end(), "B:update"), e.end());
    // Exactly one line: the failed sequence has ended and does not throw again in later frames.
    EXPECT_EQ(te->log().countContaining("error: MissingReference: Probe.target is empty (in steps)"), 1);
    // A bound operation: the step before the failure keeps its effect, the one after never runs.
    auto* probe = te.find("/A")->getComponent<Probe>();
    // guard catches the exception and logs it under the operation name it is given. nullopt means
    // the call carries no argument.
    te->guard(probe, "useTarget", [&] { te->registry().call(*probe, "useTarget", std::nullopt); });
    e = take();
    EXPECT_EQ(e, (Events{"A:before"}));
    EXPECT_EQ(te->log().countContaining("Probe.target is empty (in useTarget)"), 1);
    // A destroyed target reads as destroyed, not as empty.
    lh::ObjectRef ref(te.find("/B"), "Probe.target");
    te->destroyObject(*te.find("/B"));
    EXPECT_FALSE(ref.alive());
    EXPECT_THROW(ref.get(), lh::MissingReference);
}

TEST_F(CoreTest, AReferenceTheSceneLeavesOutStillNamesItsField) {
    // Here "target" is absent from the JSON, whereas the test above sets it to null; both must
    // produce the same message.
    ASSERT_EQ(te.loadScene(R"({"objects": [{"name": "A", "components": [{"type": "Probe", "label": "A"}]}]})"), "");
    auto* probe = te.find("/A")->getComponent<Probe>();
    te->guard(probe, "useTarget", [&] { te->registry().call(*probe, "useTarget", std::nullopt); });
    EXPECT_EQ(te->log().countContaining("error: MissingReference: Probe.target is empty (in useTarget)"), 1);
    // Added in code, too.
    auto* added = te.find("/A")->addComponent<Probe>();
    EXPECT_EQ(added->target.label(), "Probe.target");
}

TEST_F(CoreTest, ArrayIndexPastTheEndIsAMissingReference) {
    lh::ObjectList list({lh::ObjectRef()}, "MainUI.locks");
    // Index 1 is the first one past the end of a list of one.
    EXPECT_THROW(list.at(1), lh::MissingReference);
    try {
        list.at(5);
        // Reached only if nothing was thrown. Without it the catch block would be skipped and the
        // test would pass.
        ADD_FAILURE() << "at(5) on a list of one did not throw";
    } catch (const lh::MissingReference& e) { EXPECT_STREQ(e.what(), "MainUI.locks[5] is out of range (length 1)"); }
}

TEST_F(CoreTest, DelayedCallsByNameFollowScaledTimeAndCancel) {
    ASSERT_EQ(te.loadScene(R"({"objects": [{"name": "A", "components": [{"type": "Probe", "label": "A"}]}]})"), "");
    te.frames(1);
    auto* probe = te.find("/A")->getComponent<Probe>();
    // Two calls of the same name wait side by side, due at 0.5 s and 1.0 s; the second does not
    // replace the first.
    probe->invoke("poke", 0.5f);
    probe->invoke("poke", 1.0f);
    take();
    auto pokes = [&] {
        auto e = take();
        return std::count(e.begin(), e.end(), "A:poke");
    };
    // 29 frames are about 0.48 s and two more make 0.52 s, so just the first call falls due.
    te.frames(29);
    EXPECT_EQ(pokes(), 0);
    te.frames(2);
    EXPECT_EQ(pokes(), 1);
    // True because of the second call, which is then cancelled; the 60 frames after that run past
    // its due time.
    EXPECT_TRUE(probe->isInvoking("poke"));
    probe->cancelInvoke("poke");
    te.frames(60);
    EXPECT_EQ(pokes(), 0);
}

TEST_F(CoreTest, SceneLoadHappensWholeAtTheEndOfTheFrameAndKeptObjectsSurvive) {
    ASSERT_TRUE(te->launch());
    te.frames(1);
    // Kept to compare by address later: the same object must survive the loads, not a new one with
    // the same name.
    lh::Object* manager = te->scenes().find("/AdManager1");
    ASSERT_NE(manager, nullptr);
    te->scenes().load(1);
    EXPECT_EQ(te->scenes().activeIndex(), 0);  // not yet: at the end of the frame
    te.frames(1);
    EXPECT_EQ(te->scenes().activeIndex(), 1);
    // An ordinary object of the start scene goes away with it, in contrast to the kept manager.
    EXPECT_EQ(te->scenes().find("/SceneFlow"), nullptr);
    EXPECT_EQ(te->scenes().find("/AdManager1"), manager);
    // Loading the start scene again brings a second manager, which destroys itself at once.
    te->scenes().load(0);
    te.frames(1);
    EXPECT_EQ(te->scenes().find("/AdManager1"), manager);
    EXPECT_EQ(te->scenes().active().find("/AdManager"), nullptr);
}

TEST_F(CoreTest, BadSceneFilesNameFileObjectAndField) {
    struct Row {
        const char* json;
        const char* error;
    };
    // Errors name the file, then the object by its full path ("/A/B" for a nested one), then the
    // component and field. JSON that does not parse has no object to name, so that row stops at
    // the file.
    const Row rows[] = {
        {R"({"objects": [{"name": "A", "components": [{"type": "Nope"}]}]})",
         "test-scene.json: object \"/A\": unknown component type \"Nope\""},
        {R"({"objects": [{"name": "A", "components": [{"type": "Probe", "colour": 1}]}]})",
         "test-scene.json: object \"/A\": Probe.colour: unknown field"},
        {R"({"objects": [{"name": "A", "components": [{"type": "Probe", "wait": "soon"}]}]})",
         "test-scene.json: object \"/A\": Probe.wait: expected a number"},
        {R"({"objects": [{"name": "A", "children": [{"name": "B", "components": [{"type": "Probe", "target": "/Nowhere"}]}]}]})",
         "test-scene.json: object \"/A/B\": Probe.target: no object at \"/Nowhere\""},
        {R"({"objects": [{"name": "A", "components": [{"type": "LevelsController", "locks": 3}]}]})",
         "test-scene.json: object \"/A\": LevelsController.locks: expected an array of object references"},
        {R"({"objects": [{"name": "A", "components": [{"type": "MainUI", "TruckMat": "Chrome"}]}]})",
         "test-scene.json: object \"/A\": MainUI.TruckMat: no material named \"Chrome\""},
        {R"({"objects": [{"name": "A", "position": [1, 2]}]})",
         "test-scene.json: object \"/A\": position: expected an array of three numbers"},
        {R"({"objects": [{"name": "A", "include": "../../etc/passwd"}]})",
         "test-scene.json: object \"/A\": include: \"../../etc/passwd\" must stay inside the assets folder"},
        {R"({"objects": [)", "test-scene.json: malformed JSON"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.json);
        // Compares the whole text, so a change of wording in the loader has to be repeated in the
        // rows.
        EXPECT_EQ(te.loadScene(r.json), r.error);
    }
}

TEST_F(CoreTest, FailedLoadLeavesTheCurrentSceneAndLogsOneLine) {
    ASSERT_TRUE(te->launch());
    // Counted first because the launch may have logged lines of its own; the check is on the
    // difference.
    int before = te->log().countContaining("error:");
    // loadNow reports the result directly, unlike load(), which waits for the end of the frame.
    EXPECT_FALSE(te->scenes().loadNow(7));
    EXPECT_EQ(te->scenes().activeIndex(), 0);
    EXPECT_EQ(te->log().countContaining("error:"), before + 1);
}

TEST_F(CoreTest, InstantiateCopiesComponentsAndFields) {
    ASSERT_EQ(te.loadScene(R"({"objects": [
        {"name": "Template", "position": [1, 2, 3], "components": [{"type": "Probe", "label": "T", "wait": 4.5}],
         "children": [{"name": "Part", "components": [{"type": "Probe", "label": "P"}]}]}]})"),
              "");
    // Removes the template's own events, so those checked at the end belong to the copy.
    take();
    lh::Object* copy = te->instantiate(*te.find("/Template"));
    EXPECT_EQ(copy->worldPosition(), (lh::Vec3{1, 2, 3}));
    ASSERT_NE(copy->getComponent<Probe>(), nullptr);
    EXPECT_FLOAT_EQ(copy->getComponent<Probe>()->wait, 4.5f);
    ASSERT_NE(copy->findChild("Part"), nullptr);
    // The copies already carry the labels T and P when awake runs, so their fields are filled in
    // before the first callback.
    EXPECT_EQ(take(), (Events{"T:awake", "T:onEnable", "P:awake", "P:onEnable"}));
}

}  // namespace
