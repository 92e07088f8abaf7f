// SPDX-License-Identifier: MIT
// Expressions over the running game: literals, then a table of named values and functions. Render
// state comes through the scene model's hooks, like every subsystem's.
#include "engine/scenario/ScenarioExpressions.h"

#include <algorithm>
#include <climits>  // INT_MAX
#include <cmath>
#include <sstream>

#include "engine/core/Audio.h"
#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Input.h"
#include "engine/core/Object.h"
#include "engine/core/ScenarioHooks.h"
#include "engine/core/SceneManager.h"
#include "engine/scenario/ScenarioFailure.h"
#include "engine/scenario/ScenarioParser.h"
#include "engine/scenario/ScenarioSession.h"
#include "engine/ui/OptionsSystem.h"
#include "engine/ui/UiSystem.h"

namespace lh::scenario {

namespace {

// Nothing here keeps the Engine between reads: each expression asks the session again. An
// expression that must work before the game is launched cannot go through this function, which is
// why prefs(KEY) asks the session directly.
Engine& live(ScenarioExpressions& x) { return x.session().engine("this expression"); }

// Shared by static() and field(). The FieldValue alternatives are tried in turn, and one that is
// none of the three gives a default-constructed Value instead of a failure.
Value fromField(const FieldValue& v) {
    if (auto* d = std::get_if<double>(&v)) return *d;
    if (auto* b = std::get_if<bool>(&v)) return *b;
    if (auto* s = std::get_if<std::string>(&v)) return *s;
    return {};
}

// Widening keeps the float's rounding, so 0.1f arrives as about 0.10000000149. Against the literal
// 0.1 that fails == but passes ~, although show() prints both as 0.1.
Value number(float f) { return static_cast<double>(f); }

// A hook of the running game that serves `what`, or a failure naming what is not there yet.
template <class Hook> const Hook& served(const Hook& hook, const std::string& what) {
    // The test comes before any call, so a hook that is not set yet ends in a readable failure.
    // The hook itself is returned by reference and callers invoke it in the same expression.
    if (!hook) fail(what + " is not available yet");
    return hook;
}

// eval() picks an entry by its name and by whether it takes an argument. The lambda then gets the
// text between the parentheses, trimmed but otherwise raw, or an empty string when there is none.
// An entry with several arguments, such as distance, therefore splits them itself, and each entry
// decides whether to unquote.
const ScenarioExpression kExpressions[] = {
    {"scene", "build index of the active scene",
     [](ScenarioExpressions& x, const std::string&) -> Value {
         return static_cast<double>(live(x).scenes().activeIndex());
     }},
    {"timescale", "global time scale",
     [](ScenarioExpressions& x, const std::string&) { return number(live(x).time().scale()); }},
    {"volume", "global audio volume",
     [](ScenarioExpressions& x, const std::string&) { return number(live(x).audio().volume()); }},
    {"focus", "object path of the button the keyboard focus is shown on, \"\" when none",
     [](ScenarioExpressions& x, const std::string&) -> Value {
         auto* ui = live(x).subsystem<UiSystem>();
         // shown() has to be asked before focused() is dereferenced. Having no UI system counts as
         // having no focus, so a scenario can compare the result with empty text without failing.
         if (!ui || !ui->focus().shown()) return std::string();
         return ui->focus().focused()->object().path();
     }},
    {"option(NAME)", "a player option in force (audio.master, window.fullscreen...): number, boolean or text",
     [](ScenarioExpressions& x, const std::string& a) -> Value {
         auto* options = live(x).subsystem<OptionsSystem>();
         const std::string name = unquote(a);
         if (!options || !OptionsSystem::find(name)) fail("no option " + name);
         const std::string v = options->value(name);
         // The stored text is given a type so that compare() treats it properly. Booleans are
         // tried first, then numbers, and the rest stays text. Left as text, "10" would order
         // before "9".
         if (v == "true" || v == "false") return v == "true";
         if (auto n = parseNumber(v)) return *n;
         return v;
     }},
    {"screen.width", "screen width in pixels",
     [](ScenarioExpressions& x, const std::string&) -> Value {
         return static_cast<double>(live(x).input().screenWidth);
     }},
    {"screen.height", "screen height in pixels",
     [](ScenarioExpressions& x, const std::string&) -> Value {
         return static_cast<double>(live(x).input().screenHeight);
     }},
    {"ambient", "ambient intensity of the active scene",
     [](ScenarioExpressions& x, const std::string&) {
         Engine& e = live(x);
         return number(served(e.hooks().ambient, "ambient")(e.scenes().active()));
     }},
    {"sky", "name of the active scene's sky material",
     [](ScenarioExpressions& x, const std::string&) -> Value {
         Engine& e = live(x);
         return served(e.hooks().skyName, "sky")(e.scenes().active());
     }},
    {"prefs(KEY)", "integer value of a store key, 0 when missing (before launch too)",
     [](ScenarioExpressions& x, const std::string& a) -> Value {
         // This is the session's own lookup, not the engine's, so it needs no running game.
         return static_cast<double>(x.session().prefsInt(unquote(a)));
     }},
    {"static(Class.field)", "a carry-over value",
     [](ScenarioExpressions& x, const std::string& a) {
         auto v = live(x).registry().readStatic(a);
         if (!v) fail("no carry-over value " + a);
         return fromField(*v);
     }},
    {"field(REF.field)",
     "a registered field of a component (number, boolean, string, or the name a reference points at)",
     [](ScenarioExpressions& x, const std::string& a) {
         auto r = x.fieldRef(a);
         // A single reference is read as element 0. An array goes through target(), which demands
         // an index and checks its range. Either way an empty reference gives empty text, not a
         // failure.
         if (r.field->isReference)
             return x.targetName(r.field->isArray ? x.target(r, a) : r.field->element(*r.component, 0));
         return fromField(r.field->read(*r.component));
     }},
    {"active(OBJ)", "true when the object is active in the hierarchy",
     [](ScenarioExpressions& x, const std::string& a) -> Value { return x.object(a).activeInHierarchy(); }},
    {"count(Class)", "number of components of the class active in the hierarchy",
     [](ScenarioExpressions& x, const std::string& a) -> Value {
         // An unknown class fails, while a known class with no live component counts as 0, so a
         // misspelt name cannot pass for "none left". The TypeInfo pointers must be equal, so a
         // component of a derived class with its own TypeInfo is not counted.
         const TypeInfo* t = live(x).registry().find(a);
         if (!t) fail("no component class named " + a);
         auto& all = x.session().liveComponents();
         return static_cast<double>(
             std::count_if(all.begin(), all.end(), [&](Component* c) { return c->typeInfo() == t; }));
     }},
    {"x(OBJ)", "world position, x",
     [](ScenarioExpressions& x, const std::string& a) { return number(x.object(a).worldPosition().x); }},
    {"y(OBJ)", "world position, y",
     [](ScenarioExpressions& x, const std::string& a) { return number(x.object(a).worldPosition().y); }},
    {"z(OBJ)", "world position, z",
     [](ScenarioExpressions& x, const std::string& a) { return number(x.object(a).worldPosition().z); }},
    {"pitch(OBJ)", "world rotation about x in degrees, 0 <= a < 360",
     [](ScenarioExpressions& x, const std::string& a) { return number(x.object(a).worldRotation().eulerAngles().x); }},
    {"yaw(OBJ)", "world rotation about y in degrees, 0 <= a < 360",
     [](ScenarioExpressions& x, const std::string& a) { return number(x.object(a).worldRotation().eulerAngles().y); }},
    {"roll(OBJ)", "world rotation about z in degrees, 0 <= a < 360",
     [](ScenarioExpressions& x, const std::string& a) { return number(x.object(a).worldRotation().eulerAngles().z); }},
    {"distance(OBJ, OBJ)", "distance between the world positions",
     [](ScenarioExpressions& x, const std::string& a) {
         // The argument arrives whole and the first comma ends the first object. Both halves are
         // trimmed, so spaces around the comma do not matter.
         auto comma = a.find(',');
         if (comma == std::string::npos) fail("expected distance(OBJ, OBJ)");
         Vec3 p = x.object(trim(a.substr(0, comma))).worldPosition();
         return number(distance(p, x.object(trim(a.substr(comma + 1))).worldPosition()));
     }},
    {"fill(OBJ)", "fill amount of the image on the object",
     [](ScenarioExpressions& x, const std::string& a) {
         // The object is resolved before the hook is checked, so a wrong OBJ is reported as such
         // even when the hook is not set. The hook's empty result means the object lacks the part
         // asked for, which is a failure and not a zero. intensity, material and layers follow the
         // same steps.
         Object& o = x.object(a);
         auto f = served(x.hooks("fill").fill, "fill()")(o);
         if (!f) fail(a + " has no image");
         return number(*f);
     }},
    {"intensity(OBJ)", "intensity of the light on the object",
     [](ScenarioExpressions& x, const std::string& a) {
         Object& o = x.object(a);
         auto i = served(x.hooks("intensity").lightIntensity, "intensity()")(o);
         if (!i) fail(a + " has no light");
         return number(*i);
     }},
    {"material(OBJ)", "name of the material of the object's mesh renderer",
     [](ScenarioExpressions& x, const std::string& a) -> Value {
         Object& o = x.object(a);
         auto m = served(x.hooks("material").meshMaterialName, "material()")(o);
         if (!m) fail(a + " has no mesh renderer");
         return *m;
     }},
    {"texture(MAT)", "name of the material's main texture (\"_MainTex\")",
     [](ScenarioExpressions& x, const std::string& a) -> Value {
         // The argument must be a reference field, with an index if it is an array. The material
         // pointer is null both for an empty slot and for a reference to something else, hence the
         // wording of the failure.
         RefTarget t = x.target(x.fieldRef(a), a);
         if (!t.material) fail(a + " is not a material (or is empty)");
         return served(x.hooks("texture").mainTextureName, "texture()")(*t.material);
     }},
    {"layers(OBJ)", "terrain texture layers of the object's terrain, names joined by commas",
     [](ScenarioExpressions& x, const std::string& a) -> Value {
         Object& o = x.object(a);
         auto l = served(x.hooks("layers").terrainLayerNames, "layers()")(o);
         if (!l) fail(a + " has no terrain");
         return *l;
     }},
    {"log(\"text\")", "number of log lines so far that contain the text",
     [](ScenarioExpressions& x, const std::string& a) -> Value {
         return static_cast<double>(live(x).log().countContaining(unquote(a)));
     }},
    {"ads(COUNTER)",
     "advert counters: interstitial.loads, interstitial.shows, interstitial.loaded, banner.views, banner.hidden, "
     "net2.loads, net2.shows, net2.failures",
     [](ScenarioExpressions& x, const std::string& a) -> Value {
         auto v = served(live(x).hooks().adsCounter, "ads()")(a);
         if (!v) fail("no advert counter named " + a);
         return *v;
     }},
    {"share(COUNTER)", "sent (a number), and subject, text of the last one sent",
     [](ScenarioExpressions& x, const std::string& a) -> Value {
         auto v = served(live(x).hooks().share, "share()")(a);
         if (!v) fail("no share counter named " + a);
         // The hook answers in text. Only the count is turned into a number, so that share(sent)
         // >= 1 compares numerically; text that does not parse counts as 0. The other counters
         // stay text even when they look like numbers.
         if (a == "sent") return parseNumber(*v).value_or(0);
         return *v;
     }},
    {"name(X)", "name of the object, material or texture that X (an OBJ or REF.field[I]) refers to",
     [](ScenarioExpressions& x, const std::string& a) -> Value {
         // Tells a field reference from an object path. "Player.weapon" is read as a field, while
         // "/Root/Gun.001" and "Player.weapon/Tip" hold a slash and go to object() below.
         if (!a.empty() && a[0] != '/' && a.find('.') != std::string::npos && a.find('/') == std::string::npos) {
             auto r = x.fieldRef(a);
             // A field that is not a reference falls through to object(), whose call to target()
             // then fails with "is not a reference field".
             if (r.field->isReference) return x.targetName(x.target(r, a));
         }
         return x.object(a).name();
     }},
    {"names(REF.field)", "names of the elements of an array field, joined by commas",
     [](ScenarioExpressions& x, const std::string& a) -> Value {
         auto r = x.fieldRef(a);
         if (!r.field->isArray) fail(a + " is not an array field");
         std::string out;
         int n = r.field->length(*r.component);
         for (int i = 0; i < n; ++i) {
             Value v = x.targetName(r.field->element(*r.component, i));
             // An empty element adds empty text but keeps its comma, so positions survive: three
             // elements with the middle one empty give "A,,B".
             out +=
                 (i ? "," : "") + (std::holds_alternative<std::string>(v) ? std::get<std::string>(v) : std::string());
         }
         return out;
     }},
};

}  // namespace

std::span<const ScenarioExpression> scenarioExpressions() { return kExpressions; }

// Text is put in quotes so that a message tells the text "5" from the number 5.
std::string show(const Value& v) {
    if (std::holds_alternative<double>(v)) {
        double d = std::get<double>(v);
        std::ostringstream s;
        // Whole numbers are printed as integers because the stream's default of six significant
        // digits would turn 1234567 into 1.23457e+06. The 1e15 bound keeps the cast within long
        // long. Infinity fails that bound and NaN fails the equality, so both are left to the
        // stream.
        if (d == std::floor(d) && std::fabs(d) < 1e15) s << static_cast<long long>(d);
        else s << d;
        return s.str();
    }
    if (std::holds_alternative<bool>(v)) return std::get<bool>(v) ? "true" : "false";
    if (std::holds_alternative<std::string>(v)) return "\"" + std::get<std::string>(v) + "\"";
    return "nothing";
}

// The order of the cases matters: two booleans, then anything that can be taken as numbers, then
// two texts, then mismatched types. The operator is checked before all of them, so a mistyped one
// fails whatever the values are.
bool compare(const Value& a, const std::string& op, const Value& b) {
    static const char* ops[] = {"==", "!=", "<", "<=", ">", ">=", "~"};
    if (std::find(std::begin(ops), std::end(ops), op) == std::end(ops)) fail("unknown operator " + op);
    // A boolean reaches this only beside a value of another type, so active(OBJ) == 1 holds for an
    // active object.
    auto asNumber = [](const Value& v) -> std::optional<double> {
        if (auto* d = std::get_if<double>(&v)) return *d;
        if (auto* b = std::get_if<bool>(&v)) return *b ? 1.0 : 0.0;
        return std::nullopt;
    };
    // Must come before the numeric case, which would otherwise accept an ordering such as true >
    // false as 1 > 0.
    if (std::holds_alternative<bool>(a) && std::holds_alternative<bool>(b)) {
        if (op == "==") return a == b;
        if (op == "!=") return a != b;
        fail("booleans compare only with == and !=");
    }
    auto x = asNumber(a), y = asNumber(b);
    if (x && y) {
        if (op == "==") return *x == *y;
        if (op == "!=") return *x != *y;
        if (op == "<") return *x < *y;
        if (op == "<=") return *x <= *y;
        if (op == ">") return *x > *y;
        if (op == ">=") return *x >= *y;
        // Only ~ is left here: equal within 0.01, bounds included. The extra 1e-9 absorbs
        // rounding, since 1.01 - 1.0 comes out slightly above 0.01 in doubles and should still
        // match.
        return std::fabs(*x - *y) <= 0.01 + 1e-9;
    }
    auto* s = std::get_if<std::string>(&a);
    auto* t = std::get_if<std::string>(&b);
    // Text is ordered by character codes, not by language or numeric value: "B" < "a" and "10" <
    // "9" are both true.
    if (s && t) {
        if (op == "==") return *s == *t;
        if (op == "!=") return *s != *t;
        if (op == "<") return *s < *t;
        if (op == "<=") return *s <= *t;
        if (op == ">") return *s > *t;
        if (op == ">=") return *s >= *t;
        fail("~ compares numbers only");
    }
    // Values of different kinds, such as text and a number, are simply unequal. Ordering them or
    // using ~ has no answer and fails.
    if (op == "==") return false;
    if (op == "!=") return true;
    fail("cannot compare " + show(a) + " with " + show(b));
}

// Literals are tried before the table, so a table entry named like one would never be reached.
// Text that matches neither ends in "cannot read".
Value ScenarioExpressions::eval(const std::string& e) {
    if (e == "true") return true;
    if (e == "false") return false;
    if (auto d = parseNumber(e)) return *d;
    if (e.size() >= 2 && e.front() == '"') return unquote(e);
    // The name ends at the first parenthesis and the argument at the last character, so
    // parentheses inside the argument survive: active("/Root/Crate (1)") passes on the whole
    // quoted path.
    auto open = e.find('(');
    bool withArgument = open != std::string::npos && e.back() == ')';
    std::string_view name = withArgument ? std::string_view(e).substr(0, open) : std::string_view(e);
    for (const ScenarioExpression& x : kExpressions) {
        // Both tests must hold, so "scene()" and a bare "active" are refused instead of being read
        // with a missing or surplus argument.
        if (x.name() != name || x.takesArgument() != withArgument) continue;
        // The 2 takes off both parentheses. For "x(/A)", open is 1 and the size 5, so two
        // characters from position 2 give "/A".
        return x.read(*this, withArgument ? trim(e.substr(open + 1, e.size() - open - 2)) : std::string());
    }
    fail("cannot read " + e);
}

ScenarioHooks& ScenarioExpressions::hooks(const std::string& what) { return session_.engine(what).hooks(); }

// Finds the one live component of exactly this class. The loop runs to the end instead of stopping
// at the first match, because a second match makes the name ambiguous and the failure reports how
// many there are.
Component& ScenarioExpressions::component(const std::string& className) {
    Engine& e = session_.engine(className);
    const TypeInfo* t = e.registry().find(className);
    if (!t) fail("no component class named " + className);
    Component* found = nullptr;
    int n = 0;
    for (Component* c : session_.liveComponents())
        if (c->typeInfo() == t) {
            found = c;
            ++n;
        }
    if (n == 0) fail("no " + className + " is active in the hierarchy");
    if (n > 1) fail(std::to_string(n) + " components " + className + " are active; expected one");
    return *found;
}

// Splits at the first dot, then takes off an index. "Player.slots[2]" gives the class "Player",
// the field "slots" and the index 2. The index is not held against the array's length here;
// target() does that. The result points at the live component, so it is for immediate use and must
// not outlast it.
ScenarioExpressions::FieldRef ScenarioExpressions::fieldRef(const std::string& text) {
    auto dot = text.find('.');
    if (dot == std::string::npos) fail("expected REF.field, found " + text);
    Component& c = component(text.substr(0, dot));
    std::string f = text.substr(dot + 1);
    std::optional<int> index;
    if (auto br = f.find('['); br != std::string::npos) {
        if (f.back() != ']') fail("expected REF.field[I], found " + text);
        // With the bracket at 5 in "slots[2]", size 8, this takes one character from position 6.
        // The bounds passed keep the index from being negative and let it fit an int, which
        // target() relies on as it checks only the upper end.
        index = parseWhole(f.substr(br + 1, f.size() - br - 2), 0, INT_MAX);
        if (!index) fail("bad index in " + text);
        f = f.substr(0, br);
    }
    const FieldInfo* info = c.typeInfo()->field(f);
    if (!info) fail(std::string(c.typeName()) + " has no field " + f);
    return {&c, info, index};
}

// Follows a reference field to what it points at; the text serves only for the failure messages.
// An empty reference is returned as it is, and callers choose what it means: targetName() gives
// empty text, object() fails.
RefTarget ScenarioExpressions::target(const FieldRef& r, const std::string& text) {
    if (!r.field->isReference) fail(text + " is not a reference field");
    if (r.field->isArray && !r.index) fail(text + " is an array: give an index, " + text + "[I]");
    int len = r.field->length(*r.component);
    int i = r.index.value_or(0);
    if (r.field->isArray && i >= len)
        fail(text + ": index " + std::to_string(i) + " is out of range (length " + std::to_string(len) + ")");
    return r.field->element(*r.component, i);
}

// Takes three forms: "/Root/Gun" from the scene's root, "Player/Gun" from the object of the only
// live Player component, and "Player.target/Tip" from the object a field refers to. The last two
// may stop at the head or go on down through children.
Object& ScenarioExpressions::object(const std::string& textIn) {
    Engine& e = session_.engine(textIn);
    std::string text = unquote(textIn);
    if (!text.empty() && text[0] == '/') {
        Object* o = e.scenes().find(text);
        if (!o) fail("no object at " + text);
        return *o;
    }
    auto slash = text.find('/');
    std::string head = text.substr(0, slash);
    std::string rest = slash == std::string::npos ? std::string() : text.substr(slash + 1);
    Object* o = nullptr;
    // Only the part before the first slash is searched for a dot, so "Player/Gun.001" still means
    // a component's child and not a field.
    if (head.find('.') == std::string::npos) {
        o = &component(head).object();
    } else {
        RefTarget t = target(fieldRef(head), head);
        if (!t.object) fail(head + " is empty or not an object");
        o = t.object;
    }
    // Goes down one name at a time: "Arm/Hand" finds Arm, then Hand beneath it. The failure names
    // the last object reached, which shows where the path broke. A single trailing slash leaves
    // nothing to look up and is accepted.
    while (!rest.empty()) {
        auto s = rest.find('/');
        std::string part = rest.substr(0, s);
        Object* child = o->findChild(part);
        if (!child) fail(o->path() + " has no child " + part);
        o = child;
        rest = s == std::string::npos ? std::string() : rest.substr(s + 1);
    }
    return *o;
}

// An object gives its own name without a hook, so object references can be named even before the
// scene model has set its hooks. A target with nothing in it gives empty text.
Value ScenarioExpressions::targetName(const RefTarget& t) {
    if (t.object) return t.object->name();
    // Materials and textures are the scene model's: their names come through its hooks.
    if (t.material) return served(hooks("name").materialName, "material names")(*t.material);
    if (t.texture) return served(hooks("name").textureName, "texture names")(*t.texture);
    return std::string();
}

}  // namespace lh::scenario
