// SPDX-License-Identifier: MIT
// The commands of the scenario language and the help printed from them.
#include "engine/scenario/ScenarioCommands.h"

#include <algorithm>
#include <climits>  // INT_MIN, INT_MAX
#include <cmath>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/Input.h"
#include "engine/core/Object.h"
#include "engine/core/ScenarioHooks.h"
#include "engine/runtime/BackgroundPause.h"
#include "engine/scenario/ScenarioExpressions.h"
#include "engine/scenario/ScenarioFailure.h"
#include "engine/scenario/ScenarioParser.h"
#include "engine/scenario/ScenarioSession.h"

namespace lh::scenario {

namespace {

// A line whose words have the right count but not the right shape ("place A on B").
[[noreturn]] void failUsage(const Words& w);

// The most frames one `frames` command runs: a day of simulated time, as `run` allows.
constexpr int kMaxFrames = static_cast<int>(kMaxScenarioSeconds) * 60;

// " from MIN to MAX" when `word` is a number, only out of range (or NaN): what to write instead.
std::string range(const std::string& word, double min, double max) {
    // A word that parses as a number was refused for its range or for not being whole, so the
    // limits help; for a word such as abc the result is empty and the message stays short.
    return parseNumber(word) ? " from " + show(min) + " to " + show(max) : std::string();
}

// Frames of 1/60 s that cover `seconds` (a frame's worth of rounding error does not add one).
int framesFor(double seconds) { return static_cast<int>(std::ceil(seconds * 60.0 - 1e-6)); }

// Does nothing until the hook is filled in, so moving an object also works without it.
void zeroVelocities(Engine& e, Object& o) {
    if (e.hooks().zeroVelocities) e.hooks().zeroVelocities(o);
}

// Each row holds the name looked up, the usage, the handler and the help text. The usage is more
// than documentation: fitsUsage counts a line's words against it before the handler runs, which is
// why handlers index w without checking its size. Changing a usage string therefore changes what
// is accepted, and the handler must match. w[0] is the command's name, so arguments start at w[1].
const ScenarioCommand kCommands[] = {
    {"prefs", "prefs KEY INT",
     [](ScenarioSession& s, ScenarioExpressions&, const Words& w) {
         auto v = parseWhole(w[2], INT_MIN, INT_MAX);
         // fail does not return, so the value can be dereferenced after it; the other handlers
         // rely on the same.
         if (!v) fail("prefs: " + w[2] + " is not an integer" + range(w[2], INT_MIN, INT_MAX));
         s.setPrefsInt(unquote(w[1]), *v);
     },
     "write an integer key to the store (before or after launch)"},
    {"setting", "setting NAME VALUE",
     [](ScenarioSession& s, ScenarioExpressions&, const Words& w) { s.setSetting(w[1], unquote(w[2])); },
     "override a setting for this run, e.g. setting ads.fill 0, setting ads.latency 2.5"},
    {"launch", "launch", [](ScenarioSession& s, ScenarioExpressions&, const Words&) { s.launch(); },
     "start the game: scene 0 opens, every carry-over value at its launch value"},
    {"relaunch", "relaunch", [](ScenarioSession& s, ScenarioExpressions&, const Words&) { s.relaunch(); },
     "end the run as a process exit would (carry-over values reset, the store kept) and launch again"},
    {"frames", "frames N",
     [](ScenarioSession& s, ScenarioExpressions&, const Words& w) {
         // Zero is accepted and runs nothing.
         auto n = parseWhole(w[1], 0, kMaxFrames);
         if (!n) fail("frames: " + w[1] + " is not a whole number" + range(w[1], 0, kMaxFrames));
         for (int i = 0; i < *n; ++i) s.frame();
     },
     "run N frames of 1/60 s unscaled time"},
    {"run", "run S",
     [](ScenarioSession& s, ScenarioExpressions&, const Words& w) {
         auto t = parseSeconds(w[1]);
         if (!t) fail("run: " + w[1] + " is not a number of seconds" + range(w[1], 0, kMaxScenarioSeconds));
         // Counts whole frames instead of adding up time, so rounding does not build up: 2.5 s is
         // 150 frames, and 0.01 s is rounded up from 0.6 to 1.
         for (int i = 0, n = framesFor(*t); i < n; ++i) s.frame();
     },
     "run frames of 1/60 s until S seconds of unscaled time have passed"},
    {"until", "until EXPR OP VALUE [within S]",
     [](ScenarioSession& s, ScenarioExpressions& x, const Words& w) {
         double limit = 60;
         // The usage lets through four words or six; six means the optional limit is there, and
         // its first word still has to be checked.
         if (w.size() == 6) {
             if (w[4] != "within") failUsage(w);
             auto t = parseSeconds(w[5]);
             if (!t) fail("until: " + w[5] + " is not a number of seconds" + range(w[5], 0, kMaxScenarioSeconds));
             limit = *t;
         }
         // The condition is tested before each frame and once more after the last, so one that
         // already holds runs no frames. A limit of 1 s allows 60 frames and 61 tests; a limit of
         // 0 tests once.
         for (int i = 0, maxFrames = framesFor(limit);; ++i) {
             // Both sides are evaluated again on every pass, since either may change as the game
             // runs.
             Value a = x.eval(w[1]), b = x.eval(w[3]);
             if (compare(a, w[2], b)) break;
             if (i >= maxFrames)
                 fail("until " + w[1] + " " + w[2] + " " + w[3] + " within " + show(limit) + " s: still " + show(a));
             s.frame();
         }
     },
     "run frames until the condition holds; fail after S seconds (default 60)"},
    {"call", "call REF.OPERATION [ARG]",
     [](ScenarioSession& s, ScenarioExpressions& x, const Words& w) {
         Engine& e = s.engine("call");
         // The last dot is the split, so the reference itself may contain dots: in A.b.Go the
         // operation is Go and the reference is A.b.
         auto dot = w[1].rfind('.');
         if (dot == std::string::npos) fail("call: expected REF.OPERATION, found " + w[1]);
         Component& c = x.component(w[1].substr(0, dot));
         std::string op = w[1].substr(dot + 1);
         std::optional<int> arg;
         if (w.size() == 3) {
             arg = parseWhole(w[2], INT_MIN, INT_MAX);
             if (!arg) fail("call: argument " + w[2] + " is not an integer" + range(w[2], INT_MIN, INT_MAX));
         }
         // A component without type information is reported in the same way as one that lacks the
         // operation.
         const OperationInfo* info = c.typeInfo() ? c.typeInfo()->operation(op) : nullptr;
         if (!info) fail("call: " + std::string(c.typeName()) + " has no operation " + op);
         // Catches both mistakes: an argument missing where one is needed, and one given where
         // none is taken.
         if (info->takesInt != arg.has_value())
             fail("call: " + std::string(c.typeName()) + "." + op +
                  (info->takesInt ? " needs an integer argument" : " takes no argument"));
         // As a bound button would: a missing reference ends the call with its log line.
         e.guard(&c, op, [&] { e.registry().call(c, op, arg); });
     },
     "call a bindable operation, as a bound button would"},
    {"click", "click PATH",
     [](ScenarioSession& s, ScenarioExpressions& x, const Words& w) {
         Engine& e = s.engine("click");
         Object& o = x.object(w[1]);
         if (!e.hooks().click) fail("click: the interface is not available yet");
         // The hook returns an error text when the click fails and nothing when it succeeds.
         if (auto err = e.hooks().click(o)) fail("click " + w[1] + ": " + *err);
     },
     "press the UI button at an object path; fails when it is not active in the hierarchy"},
    {"touch", "touch PHASE X Y",
     [](ScenarioSession& s, ScenarioExpressions&, const Words& w) {
         auto px = parseNumber(w[2]), py = parseNumber(w[3]);
         // Far past any screen, and small enough that the float of a touch holds it.
         auto onScreen = [](const std::optional<double>& v) { return v && std::fabs(*v) <= 1e6; };
         if (!onScreen(px) || !onScreen(py)) fail("touch: expected pixel coordinates, found " + w[2] + " " + w[3]);
         Touch t;
         t.position = {static_cast<float>(*px), static_cast<float>(*py)};
         if (w[1] == "began") t.phase = TouchPhase::Began;
         else if (w[1] == "moved") t.phase = TouchPhase::Moved;
         else if (w[1] == "stationary") t.phase = TouchPhase::Stationary;
         else if (w[1] == "ended") t.phase = TouchPhase::Ended;
         else if (w[1] == "canceled" || w[1] == "cancelled") t.phase = TouchPhase::Canceled;
         else fail("touch: unknown phase " + w[1] + " (began, moved, stationary, ended)");
         s.setTouch(t);
     },
     "feed the first touch for the next frame: began, moved, stationary, ended"},
    {"key", "key down NAME / key up NAME",
     [](ScenarioSession& s, ScenarioExpressions&, const Words& w) {
         Engine& e = s.engine("key");
         // Checked first because the call below treats any word other than down as a release.
         if (w[1] != "down" && w[1] != "up") fail("key: expected down or up, found " + w[1]);
         e.input().setKey(unquote(w[2]), w[1] == "down");
     },
     "press or release a key, by SDL key name (Up, Left, Space, Escape...)"},
    {"pad", "pad down BUTTON / pad up BUTTON",
     [](ScenarioSession& s, ScenarioExpressions&, const Words& w) {
         Engine& e = s.engine("pad");
         if (w[1] != "down" && w[1] != "up") fail("pad: expected down or up, found " + w[1]);
         static const char* const kButtons[] = {"A",
                                                "B",
                                                "X",
                                                "Y",
                                                "Back",
                                                "Start",
                                                "Guide",
                                                "LeftStick",
                                                "RightStick",
                                                "LeftShoulder",
                                                "RightShoulder",
                                                "DpadUp",
                                                "DpadDown",
                                                "DpadLeft",
                                                "DpadRight",
                                                "StickUp",
                                                "StickDown",
                                                "StickLeft",
                                                "StickRight"};
         const std::string b = unquote(w[2]);
         // The match is exact and case matters. Without it a misspelt button would go to the input
         // as a key of that name, and the scenario would carry on with no error.
         if (std::find(std::begin(kButtons), std::end(kButtons), b) == std::end(kButtons))
             fail("pad: unknown button " + b + " (A, B, X, Y, Back, Start, DpadUp..., StickUp..., LeftShoulder...)");
         // Pad buttons share the keyboard's key table under a prefix: pad down A sets the key
         // GamepadA.
         e.input().setKey("Gamepad" + b, w[1] == "down");
     },
     "press or release a gamepad button (A, B, X, Y, Start, Back, DpadUp, DpadDown, DpadLeft, DpadRight, "
     "StickUp... for the left stick pushed that way, LeftShoulder, RightShoulder)"},
    {"window", "window EVENT",
     [](ScenarioSession& s, ScenarioExpressions&, const Words& w) {
         s.engine("window");
         using E = BackgroundPause::WindowEvent;
         // These events change only the session's window state. Focus alone does not undo
         // minimize: after minimize and focus the game is still suspended, while restore clears
         // the minimised state and gives the focus too.
         if (w[1] == "blur") s.window().onWindowEvent(E::FocusLost);
         else if (w[1] == "focus") s.window().onWindowEvent(E::FocusGained);
         else if (w[1] == "minimize") s.window().onWindowEvent(E::Minimized);
         else if (w[1] == "restore") s.window().onWindowEvent(E::Restored);
         else fail("window: unknown event " + w[1] + " (blur, focus, minimize, restore)");
     },
     "the window loses the focus (blur), gets it back (focus), is minimised or restored; in the "
     "background no frames run"},
    {"screenshot", "screenshot FILE",
     [](ScenarioSession& s, ScenarioExpressions&, const Words& w) {
         const std::string file = unquote(w[1]);
         if (file.empty()) fail("screenshot: the file name is empty");
         s.screenshot(file);
     },
     "draw four frames in the window and write the last one's picture to FILE as a PNG (only in a "
     "window: the scenario run without --headless; other frames are not drawn)"},
    {"place", "place OBJ at OBJ",
     [](ScenarioSession& s, ScenarioExpressions& x, const Words& w) {
         if (w[2] != "at") failUsage(w);
         Engine& e = s.engine("place");
         Object& a = x.object(w[1]);
         Object& b = x.object(w[3]);
         // Velocities are zeroed after the move, so a body that was moving does not carry its old
         // speed away from the new spot.
         a.setWorldPosition(b.worldPosition());
         a.setWorldRotation(b.worldRotation());
         zeroVelocities(e, a);
     },
     "move the first object (its body too, velocities zeroed) to the world position and rotation of the second"},
    {"drop", "drop OBJ on OBJ",
     [](ScenarioSession& s, ScenarioExpressions& x, const Words& w) {
         if (w[2] != "on") failUsage(w);
         Engine& e = s.engine("drop");
         Object& a = x.object(w[1]);
         Object& b = x.object(w[3]);
         auto& bounds = e.hooks().colliderBounds;
         if (!bounds) fail("drop: physics is not available yet");
         // Only the target must have a collider, because its top is where the object goes.
         auto target = bounds(b);
         if (!target) fail("drop: " + w[3] + " has no collider");
         // Measured before the move, while the bounds and the position still belong together.
         auto own = bounds(a);
         Vec3 pos = a.worldPosition();
         Vec3 topCentre{(target->min.x + target->max.x) / 2, target->max.y, (target->min.z + target->max.z) / 2};
         // The offset runs from the bottom centre of the object's own bounds to its position. With
         // the position at height 2 and the bounds' bottom at 1.5 it is 0.5 up; on a target whose
         // top is at 3 the object goes to 3.55 and its bottom to 3.05. An object without a
         // collider has no offset, so its position itself lands 0.05 above the top.
         Vec3 offset = own ? Vec3{pos.x - (own->min.x + own->max.x) / 2, pos.y - own->min.y,
                                  pos.z - (own->min.z + own->max.z) / 2}
                           : Vec3{};
         a.setWorldPosition(topCentre + offset + Vec3{0, 0.05f, 0});
         zeroVelocities(e, a);
     },
     "put the first object (velocities zeroed) just above the top centre of the second's collider bounds"},
    {"expect", "expect EXPR OP EXPR",
     [](ScenarioSession&, ScenarioExpressions& x, const Words& w) {
         // Each side is evaluated once, so the failure message shows the very values that were
         // compared.
         Value a = x.eval(w[1]), b = x.eval(w[3]);
         if (!compare(a, w[2], b))
             fail("expected " + w[1] + " " + w[2] + " " + w[3] + ", found " + show(a) + " " + w[2] + " " + show(b));
     },
     "check; on failure report both sides and end this scenario"},
};

// Returns null for an unknown name; otherwise the pointer is into the static table and stays
// valid. Should two rows share a name, the first wins.
const ScenarioCommand* findCommand(std::string_view name) {
    for (const ScenarioCommand& c : kCommands)
        if (c.name == name) return &c;
    return nullptr;
}

// Must only be called with a line whose first word is in the table, as the lookup is not checked.
// Handlers meet this, since runCommand found their row by that word.
void failUsage(const Words& w) { fail("expected: " + std::string(findCommand(w[0])->usage)); }

// Counts of words one form allows: its plain words, plus any choice of its bracketed parts.
bool formFits(std::string_view form, size_t wordCount) {
    // For "until EXPR OP VALUE [within S]" the loop finds 4 required words and one group of 2, so
    // 4 or 6 words fit.
    size_t required = 0, group = 0;
    bool inGroup = false;
    std::vector<size_t> groups;
    size_t start = 0;
    while (start < form.size()) {
        // When no space is left, find returns npos and the minimum turns it into the end of the
        // form, so the last word is handled like the others.
        size_t end = std::min(form.find(' ', start), form.size());
        std::string_view word = form.substr(start, end - start);
        start = end + 1;
        if (word.empty()) continue;
        if (word.front() == '[') {
            inGroup = true;
            group = 0;
        }
        // Counting sits between the opening and closing tests so that both bracketed words belong
        // to the group; a single word such as [ARG] opens, counts 1 and closes in one pass. Groups
        // cannot be nested.
        if (inGroup) ++group;
        else ++required;
        if (word.back() == ']') {
            inGroup = false;
            groups.push_back(group);
        }
    }
    // Each group doubles the list, once without it and once with it: 3 required words and groups
    // of 1 and 2 give 3, then 3 and 4, then 3, 4, 5 and 6. The size is read into n first, so the
    // counts being appended are not extended again by the same group.
    std::vector<size_t> counts{required};
    for (size_t g : groups)
        for (size_t i = 0, n = counts.size(); i < n; ++i) counts.push_back(counts[i] + g);
    return std::find(counts.begin(), counts.end(), wordCount) != counts.end();
}

}  // namespace

std::span<const ScenarioCommand> scenarioCommands() { return kCommands; }

// Splits the usage at each " / " and accepts the line if one of the forms fits: "key down NAME /
// key up NAME" is two forms of 3 words. The spaces belong to the separator, so a slash inside a
// word does not split. Only the number of words is checked; the words themselves are left to the
// handler.
bool fitsUsage(std::string_view usage, size_t wordCount) {
    constexpr std::string_view kOr = " / ";
    for (size_t start = 0;;) {
        size_t end = usage.find(kOr, start);
        if (formFits(usage.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start),
                     wordCount))
            return true;
        if (end == std::string_view::npos) return false;
        start = end + kOr.size();
    }
}

// Needs at least one word, so blank lines must be dropped before the call. The order matters: the
// name is looked up, the word count checked, and only then does the handler run.
void runCommand(ScenarioSession& session, ScenarioExpressions& x, const Words& words) {
    const ScenarioCommand* c = findCommand(words[0]);
    if (!c) fail("unknown command " + words[0]);
    if (!fitsUsage(c->usage, words.size())) fail("expected: " + std::string(c->usage));
    c->run(session, x, words);
}

void writeScenarioLanguage(std::ostream& out) {
    // The widest usage of commands and expressions together sets the column, so the help texts
    // line up across both lists.
    size_t width = 0;
    for (const ScenarioCommand& c : kCommands) width = std::max(width, c.usage.size());
    for (const ScenarioExpression& e : scenarioExpressions()) width = std::max(width, e.usage.size());
    width += 2;
    auto row = [&](std::string_view left, std::string_view right) {
        // Pads up to the column but leaves at least one space. The minimum keeps the unsigned
        // subtraction from wrapping: with a width of 40, a left text of 12 gets 28 spaces and one
        // of 45 gets 1.
        out << "  " << left << std::string(width - std::min(width - 1, left.size()), ' ') << right << "\n";
    };
    out << "Scenario files (longhaul --headless --scenario FILE...): one command per line; # starts a\n"
           "comment; words are separated by spaces; strings are in double quotes. Each file runs on a\n"
           "simulated clock in a fresh temporary data folder, so the store starts empty.\n"
           "\nCommands:\n";
    for (const ScenarioCommand& c : kCommands) row(c.usage, c.help);
    out << "\nExpressions (either side of expect and until):\n";
    for (const ScenarioExpression& e : scenarioExpressions()) row(e.usage, e.help);
    row("literals", "integer, decimal, true, false, or a string in double quotes");
    out << "\nOperators: == != < <= > >=, and ~ (numbers equal within 0.01).\n"
           "\nReferences:\n";
    row("REF", "a class name: the one component of that class whose object is active in the hierarchy");
    row("OBJ", "REF (its object), REF.field (the object a field refers to), REF.field[I] (an element of an");
    // An empty left side is padded to the full width, so this text continues the row above.
    row("", "array field), or an object path /Root/Child in the active scene; any OBJ may go on with /Child/...");
    row("MAT", "REF.field naming a material field");
}

}  // namespace lh::scenario
