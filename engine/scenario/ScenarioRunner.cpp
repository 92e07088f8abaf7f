// The scenario runner: parsing, the commands, and the expressions over the running game.
#include "engine/scenario/ScenarioRunner.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <unistd.h>
#include <variant>

#include "engine/core/Audio.h"
#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/scene/AssetLibrary.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Input.h"
#include "engine/scene/Light.h"
#include "engine/scene/MeshRenderer.h"
#include "engine/scene/RenderSettings.h"
#include "engine/scene/Terrain.h"
#include "engine/core/ScenarioHooks.h"
#include "engine/store/Prefs.h"
#include "engine/data/Settings.h"

namespace lh {

namespace {

constexpr float kFrame = 1.0f / 60.0f;

struct Failure {
    std::string message;
};

[[noreturn]] void fail(const std::string& m) { throw Failure{m}; }

// A value of an expression.
using Value = std::variant<std::monostate, double, bool, std::string>;

std::string show(const Value& v) {
    if (std::holds_alternative<double>(v)) {
        double d = std::get<double>(v);
        std::ostringstream s;
        if (d == std::floor(d) && std::fabs(d) < 1e15) s << static_cast<long long>(d);
        else s << d;
        return s.str();
    }
    if (std::holds_alternative<bool>(v)) return std::get<bool>(v) ? "true" : "false";
    if (std::holds_alternative<std::string>(v)) return "\"" + std::get<std::string>(v) + "\"";
    return "nothing";
}

// Splits a line into words; quoted strings and parenthesised groups stay whole.
std::vector<std::string> tokenize(const std::string& line) {
    std::vector<std::string> out;
    std::string cur;
    int depth = 0;
    bool quoted = false;
    for (size_t i = 0; i < line.size(); ++i) {
        char c = line[i];
        if (quoted) {
            cur += c;
            if (c == '\\' && i + 1 < line.size()) cur += line[++i];
            else if (c == '"') quoted = false;
            continue;
        }
        if (c == '"') { quoted = true; cur += c; continue; }
        if (c == '#' && depth == 0 && cur.empty()) break;
        if (c == '(') ++depth;
        if (c == ')') --depth;
        if ((c == ' ' || c == '\t') && depth <= 0) {
            if (!cur.empty()) out.push_back(cur);
            cur.clear();
            continue;
        }
        cur += c;
    }
    if (quoted) fail("unterminated string");
    if (depth != 0) fail("unbalanced parentheses");
    if (!cur.empty()) out.push_back(cur);
    return out;
}

std::string trim(std::string s) {
    size_t a = s.find_first_not_of(" \t"), b = s.find_last_not_of(" \t");
    return a == std::string::npos ? std::string() : s.substr(a, b - a + 1);
}

std::optional<double> number(const std::string& s) {
    if (s.empty()) return std::nullopt;
    char* end = nullptr;
    double d = std::strtod(s.c_str(), &end);
    if (end && *end == 0) return d;
    return std::nullopt;
}

std::string unquote(const std::string& s) {
    if (s.size() >= 2 && s.front() == '"' && s.back() == '"') {
        std::string out;
        for (size_t i = 1; i + 1 < s.size(); ++i) {
            if (s[i] == '\\' && i + 2 < s.size()) { out += s[++i]; continue; }
            out += s[i];
        }
        return out;
    }
    return s;
}

class Scenario {
public:
    Scenario(const EngineSetup& setup, const ScenarioOptions& options) : setup_(setup), options_(options) {
        char tmpl[] = "/tmp/longhaul-scenario-XXXXXX";
        char* d = mkdtemp(tmpl);
        if (!d) fail("cannot make a temporary data folder");
        dataDir_ = d;
    }
    ~Scenario() {
        engine_.reset();
        std::error_code ec;
        std::filesystem::remove_all(dataDir_, ec);
    }

    void execute(const std::vector<std::string>& w) {
        const std::string& cmd = w[0];
        auto need = [&](size_t n, const char* form) {
            if (w.size() != n) fail(std::string("expected: ") + form);
        };
        if (cmd == "prefs") {
            need(3, "prefs KEY INT");
            auto v = number(w[2]);
            if (!v || *v != std::floor(*v)) fail("prefs: " + w[2] + " is not an integer");
            if (engine_) {
                engine_->prefs().setInt(unquote(w[1]), static_cast<int>(*v));
            } else {
                Log quiet;
                quiet.setEcho(false);
                Prefs(dataDir_ / "prefs.db", quiet).setInt(unquote(w[1]), static_cast<int>(*v));
            }
        } else if (cmd == "setting") {
            need(3, "setting NAME VALUE");
            settings_[w[1]] = unquote(w[2]);
            if (engine_) engine_->settings().set(w[1], unquote(w[2]));
        } else if (cmd == "launch") {
            need(1, "launch");
            if (engine_) fail("launch: the game is already running (use relaunch)");
            EngineConfig c;
            c.assetsDir = options_.assetsDir;
            c.dataDir = dataDir_;
            c.headless = true;
            c.logToStderr = options_.echoLog;
            c.settingOverrides = options_.settingOverrides;
            for (auto& [k, v] : settings_) c.settingOverrides[k] = v;
            engine_ = std::make_unique<Engine>(c);
            setup_(*engine_);
            if (!engine_->launch()) fail("launch: scene 0 could not be opened: " + lastError());
        } else if (cmd == "relaunch") {
            need(1, "relaunch");
            if (!engine_) fail("relaunch: the game was never launched");
            if (!engine_->relaunch()) fail("relaunch: scene 0 could not be opened: " + lastError());
            touch_.reset();
        } else if (cmd == "frames") {
            need(2, "frames N");
            auto n = number(w[1]);
            if (!n || *n < 0 || *n != std::floor(*n)) fail("frames: " + w[1] + " is not a whole number");
            for (int i = 0; i < static_cast<int>(*n); ++i) frame();
        } else if (cmd == "run") {
            need(2, "run S");
            auto s = number(w[1]);
            if (!s || *s < 0) fail("run: " + w[1] + " is not a number of seconds");
            int n = static_cast<int>(std::ceil(*s * 60.0 - 1e-6));
            for (int i = 0; i < n; ++i) frame();
        } else if (cmd == "until") {
            if (w.size() != 4 && w.size() != 6) fail("expected: until EXPR OP VALUE [within S]");
            double limit = 60;
            if (w.size() == 6) {
                if (w[4] != "within") fail("expected: until EXPR OP VALUE [within S]");
                auto s = number(w[5]);
                if (!s || *s < 0) fail("until: " + w[5] + " is not a number of seconds");
                limit = *s;
            }
            int maxFrames = static_cast<int>(std::ceil(limit * 60.0 - 1e-6));
            for (int i = 0;; ++i) {
                Value a = eval(w[1]), b = eval(w[3]);
                if (compare(a, w[2], b)) break;
                if (i >= maxFrames)
                    fail("until " + w[1] + " " + w[2] + " " + w[3] + " within " + show(limit) + " s: still " + show(a));
                frame();
            }
        } else if (cmd == "call") {
            if (w.size() != 2 && w.size() != 3) fail("expected: call REF.OPERATION [ARG]");
            requireEngine("call");
            auto dot = w[1].rfind('.');
            if (dot == std::string::npos) fail("call: expected REF.OPERATION, found " + w[1]);
            Component& c = ref(w[1].substr(0, dot));
            std::string op = w[1].substr(dot + 1);
            std::optional<int> arg;
            if (w.size() == 3) {
                auto v = number(w[2]);
                if (!v || *v != std::floor(*v)) fail("call: argument " + w[2] + " is not an integer");
                arg = static_cast<int>(*v);
            }
            const OperationInfo* info = c.typeInfo() ? c.typeInfo()->operation(op) : nullptr;
            if (!info) fail("call: " + std::string(c.typeName()) + " has no operation " + op);
            if (info->takesInt != arg.has_value())
                fail("call: " + std::string(c.typeName()) + "." + op + (info->takesInt ? " needs an integer argument" : " takes no argument"));
            // As a bound button would: a missing reference ends the call with its log line.
            engine_->guard(&c, op, [&] { engine_->registry().call(c, op, arg); });
        } else if (cmd == "click") {
            need(2, "click PATH");
            requireEngine("click");
            Object& o = object(w[1]);
            if (!engine_->hooks().click) fail("click: the interface is not available yet");
            if (auto err = engine_->hooks().click(o)) fail("click " + w[1] + ": " + *err);
        } else if (cmd == "touch") {
            need(4, "touch PHASE X Y");
            auto x = number(w[2]), y = number(w[3]);
            if (!x || !y) fail("touch: expected pixel coordinates, found " + w[2] + " " + w[3]);
            Touch t;
            t.position = {static_cast<float>(*x), static_cast<float>(*y)};
            if (w[1] == "began") t.phase = TouchPhase::Began;
            else if (w[1] == "moved") t.phase = TouchPhase::Moved;
            else if (w[1] == "stationary") t.phase = TouchPhase::Stationary;
            else if (w[1] == "ended") t.phase = TouchPhase::Ended;
            else if (w[1] == "canceled" || w[1] == "cancelled") t.phase = TouchPhase::Canceled;
            else fail("touch: unknown phase " + w[1] + " (began, moved, stationary, ended)");
            touch_ = t;
        } else if (cmd == "key") {
            need(3, "key down NAME / key up NAME");
            requireEngine("key");
            if (w[1] != "down" && w[1] != "up") fail("key: expected down or up, found " + w[1]);
            engine_->input().setKey(unquote(w[2]), w[1] == "down");
        } else if (cmd == "place") {
            if (w.size() != 4 || w[2] != "at") fail("expected: place OBJ at OBJ");
            requireEngine("place");
            Object& a = object(w[1]);
            Object& b = object(w[3]);
            a.setWorldPosition(b.worldPosition());
            a.setWorldRotation(b.worldRotation());
            if (engine_->hooks().zeroVelocities) engine_->hooks().zeroVelocities(a);
        } else if (cmd == "drop") {
            if (w.size() != 4 || w[2] != "on") fail("expected: drop OBJ on OBJ");
            requireEngine("drop");
            Object& a = object(w[1]);
            Object& b = object(w[3]);
            if (!engine_->hooks().colliderBounds) fail("drop: physics is not available yet");
            auto target = engine_->hooks().colliderBounds(b);
            if (!target) fail("drop: " + w[3] + " has no collider");
            auto own = engine_->hooks().colliderBounds(a);
            Vec3 pos = a.worldPosition();
            Vec3 topCentre{(target->min.x + target->max.x) / 2, target->max.y, (target->min.z + target->max.z) / 2};
            Vec3 offset = own ? Vec3{pos.x - (own->min.x + own->max.x) / 2, pos.y - own->min.y, pos.z - (own->min.z + own->max.z) / 2}
                              : Vec3{};
            a.setWorldPosition(topCentre + offset + Vec3{0, 0.05f, 0});
            if (engine_->hooks().zeroVelocities) engine_->hooks().zeroVelocities(a);
        } else if (cmd == "expect") {
            need(4, "expect EXPR OP EXPR");
            Value a = eval(w[1]), b = eval(w[3]);
            if (!compare(a, w[2], b)) fail("expected " + w[1] + " " + w[2] + " " + w[3] + ", found " + show(a) + " " + w[2] + " " + show(b));
        } else {
            fail("unknown command " + cmd);
        }
    }

    std::string recentErrors(int n) const {
        if (!engine_) return {};
        std::string out;
        int shown = 0;
        auto& lines = engine_->log().lines();
        for (auto it = lines.rbegin(); it != lines.rend() && shown < n; ++it)
            if (it->rfind("error:", 0) == 0) { out = "    log: " + *it + "\n" + out; ++shown; }
        return out;
    }

private:
    void requireEngine(const std::string& what) {
        if (!engine_) fail(what + ": the game has not been launched");
    }

    std::string lastError() const {
        auto& lines = engine_->log().lines();
        for (auto it = lines.rbegin(); it != lines.rend(); ++it)
            if (it->rfind("error:", 0) == 0) return *it;
        return "no error logged";
    }

    void frame() {
        requireEngine("frames");
        Input& in = engine_->input();
        if (touch_) {
            Touch t = *touch_;
            in.setTouches({t});
            // A phase lasts one frame: a touch that began or moved then rests; one that ended goes.
            if (t.phase == TouchPhase::Began || t.phase == TouchPhase::Moved) touch_->phase = TouchPhase::Stationary;
            else if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled) touch_.reset();
        } else {
            in.clearTouches();
        }
        engine_->frame(kFrame);
    }

    // --- references ---
    Component& ref(const std::string& className) {
        requireEngine(className);
        const TypeInfo* t = engine_->registry().find(className);
        if (!t) fail("no component class named " + className);
        engine_->collectLiveComponents(scratch_);
        Component* found = nullptr;
        int n = 0;
        for (Component* c : scratch_)
            if (c->typeInfo() == t) { found = c; ++n; }
        if (n == 0) fail("no " + className + " is active in the hierarchy");
        if (n > 1) fail(std::to_string(n) + " components " + className + " are active; expected one");
        return *found;
    }

    struct FieldRef {
        Component* component;
        const FieldInfo* field;
        std::optional<int> index;
    };

    FieldRef fieldRef(const std::string& text) {
        auto dot = text.find('.');
        if (dot == std::string::npos) fail("expected REF.field, found " + text);
        Component& c = ref(text.substr(0, dot));
        std::string f = text.substr(dot + 1);
        std::optional<int> index;
        if (auto br = f.find('['); br != std::string::npos) {
            if (f.back() != ']') fail("expected REF.field[I], found " + text);
            auto i = number(f.substr(br + 1, f.size() - br - 2));
            if (!i || *i < 0 || *i != std::floor(*i)) fail("bad index in " + text);
            index = static_cast<int>(*i);
            f = f.substr(0, br);
        }
        const FieldInfo* info = c.typeInfo()->field(f);
        if (!info) fail(std::string(c.typeName()) + " has no field " + f);
        return {&c, info, index};
    }

    RefTarget target(const FieldRef& r, const std::string& text) {
        if (!r.field->isReference) fail(text + " is not a reference field");
        if (r.field->isArray && !r.index) fail(text + " is an array: give an index, " + text + "[I]");
        int len = r.field->length(*r.component);
        int i = r.index.value_or(0);
        if (r.field->isArray && i >= len) fail(text + ": index " + std::to_string(i) + " is out of range (length " + std::to_string(len) + ")");
        return r.field->element(*r.component, i);
    }

    Object& object(const std::string& textIn) {
        requireEngine(textIn);
        std::string text = unquote(textIn);
        Object* o = nullptr;
        std::string rest;
        if (!text.empty() && text[0] == '/') {
            o = engine_->scenes().find(text);
            if (!o) fail("no object at " + text);
            return *o;
        }
        auto slash = text.find('/');
        std::string head = text.substr(0, slash);
        if (slash != std::string::npos) rest = text.substr(slash + 1);
        if (head.find('.') == std::string::npos) {
            o = &ref(head).object();
        } else {
            RefTarget t = target(fieldRef(head), head);
            if (!t.object) fail(head + " is empty or not an object");
            o = t.object;
        }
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

    // --- expressions ---
    static bool call(const std::string& e, const char* name, std::string& arg) {
        size_t n = std::char_traits<char>::length(name);
        if (e.size() < n + 2 || e.compare(0, n, name) != 0 || e[n] != '(' || e.back() != ')') return false;
        arg = trim(e.substr(n + 1, e.size() - n - 2));
        return true;
    }

    Value eval(const std::string& e) {
        if (e == "true") return true;
        if (e == "false") return false;
        if (auto d = number(e)) return *d;
        if (e.size() >= 2 && e.front() == '"') return unquote(e);
        std::string a;
        if (e == "scene") return static_cast<double>(live().scenes().activeIndex());
        if (e == "timescale") return static_cast<double>(live().time().scale());
        if (e == "volume") return static_cast<double>(live().audio().volume());
        if (e == "ambient") return static_cast<double>(renderSettings(live().scenes().active()).ambientIntensity);
        if (e == "sky") {
            auto& s = renderSettings(live().scenes().active()).skybox;
            return s ? Value(s->name()) : Value(std::string());
        }
        if (e == "screen.width") return static_cast<double>(live().input().screenWidth);
        if (e == "screen.height") return static_cast<double>(live().input().screenHeight);
        if (call(e, "prefs", a)) {
            if (engine_) return static_cast<double>(engine_->prefs().getInt(unquote(a), 0));
            Log quiet;
            quiet.setEcho(false);
            return static_cast<double>(Prefs(dataDir_ / "prefs.db", quiet).getInt(unquote(a), 0));
        }
        if (call(e, "static", a)) {
            auto v = live().registry().readStatic(a);
            if (!v) fail("no carry-over value " + a);
            return toValue(*v);
        }
        if (call(e, "field", a)) {
            FieldRef r = fieldRef(a);
            if (r.field->isReference) {
                RefTarget t = r.field->isArray ? target(r, a) : r.field->element(*r.component, 0);
                return targetName(t);
            }
            return toValue(r.field->read(*r.component));
        }
        if (call(e, "active", a)) return object(a).activeInHierarchy();
        if (call(e, "count", a)) {
            const TypeInfo* t = live().registry().find(a);
            if (!t) fail("no component class named " + a);
            engine_->collectLiveComponents(scratch_);
            return static_cast<double>(std::count_if(scratch_.begin(), scratch_.end(), [&](Component* c) { return c->typeInfo() == t; }));
        }
        if (call(e, "x", a)) return static_cast<double>(object(a).worldPosition().x);
        if (call(e, "y", a)) return static_cast<double>(object(a).worldPosition().y);
        if (call(e, "z", a)) return static_cast<double>(object(a).worldPosition().z);
        if (call(e, "pitch", a)) return static_cast<double>(object(a).worldRotation().eulerAngles().x);
        if (call(e, "yaw", a)) return static_cast<double>(object(a).worldRotation().eulerAngles().y);
        if (call(e, "roll", a)) return static_cast<double>(object(a).worldRotation().eulerAngles().z);
        if (call(e, "distance", a)) {
            auto comma = a.find(',');
            if (comma == std::string::npos) fail("expected distance(OBJ, OBJ)");
            return static_cast<double>(distance(object(trim(a.substr(0, comma))).worldPosition(), object(trim(a.substr(comma + 1))).worldPosition()));
        }
        if (call(e, "fill", a)) {
            Object& o = object(a);
            if (!engine_->hooks().fill) fail("fill() is not available yet");
            auto f = engine_->hooks().fill(o);
            if (!f) fail(a + " has no image");
            return static_cast<double>(*f);
        }
        if (call(e, "intensity", a)) {
            auto* l = object(a).getComponent<Light>();
            if (!l) fail(a + " has no light");
            return static_cast<double>(l->intensity);
        }
        if (call(e, "material", a)) {
            auto* m = object(a).getComponent<MeshRenderer>();
            if (!m) fail(a + " has no mesh renderer");
            return m->material ? Value(m->material->name()) : Value(std::string());
        }
        if (call(e, "texture", a)) {
            FieldRef r = fieldRef(a);
            RefTarget t = target(r, a);
            if (!t.material) fail(a + " is not a material (or is empty)");
            auto tex = t.material->mainTexture();
            return tex ? Value(tex->name) : Value(std::string());
        }
        if (call(e, "layers", a)) {
            auto* t = object(a).getComponent<Terrain>();
            if (!t) fail(a + " has no terrain");
            if (!t->data) return std::string();
            std::string out;
            for (auto& l : t->data->layers) out += (out.empty() ? "" : ",") + (l.texture ? l.texture->name : std::string());
            return out;
        }
        if (call(e, "log", a)) return static_cast<double>(live().log().countContaining(unquote(a)));
        if (call(e, "ads", a)) {
            if (!live().hooks().adsCounter) fail("ads() is not available yet");
            auto v = engine_->hooks().adsCounter(a);
            if (!v) fail("no advert counter named " + a);
            return *v;
        }
        if (call(e, "share", a)) {
            if (!live().hooks().share) fail("share() is not available yet");
            auto v = engine_->hooks().share(a);
            if (!v) fail("no share counter named " + a);
            if (a == "sent") return number(*v).value_or(0);
            return *v;
        }
        if (call(e, "name", a)) {
            if (!a.empty() && a[0] != '/' && a.find('.') != std::string::npos && a.find('/') == std::string::npos) {
                FieldRef r = fieldRef(a);
                if (r.field->isReference) return targetName(target(r, a));
            }
            return object(a).name();
        }
        if (call(e, "names", a)) {
            FieldRef r = fieldRef(a);
            if (!r.field->isArray) fail(a + " is not an array field");
            std::string out;
            int n = r.field->length(*r.component);
            for (int i = 0; i < n; ++i) {
                Value v = targetName(r.field->element(*r.component, i));
                out += (i ? "," : "") + (std::holds_alternative<std::string>(v) ? std::get<std::string>(v) : std::string());
            }
            return out;
        }
        fail("cannot read " + e);
    }

    Engine& live() {
        requireEngine("this expression");
        return *engine_;
    }

    static Value toValue(const FieldValue& v) {
        if (auto* d = std::get_if<double>(&v)) return *d;
        if (auto* b = std::get_if<bool>(&v)) return *b;
        if (auto* s = std::get_if<std::string>(&v)) return *s;
        return {};
    }

    static Value targetName(const RefTarget& t) {
        if (t.object) return t.object->name();
        if (t.material) return t.material->name();
        if (t.texture) return t.texture->name;
        return std::string();
    }

    static bool compare(const Value& a, const std::string& op, const Value& b) {
        static const char* ops[] = {"==", "!=", "<", "<=", ">", ">=", "~"};
        if (std::find(std::begin(ops), std::end(ops), op) == std::end(ops)) fail("unknown operator " + op);
        auto asNumber = [](const Value& v) -> std::optional<double> {
            if (auto* d = std::get_if<double>(&v)) return *d;
            if (auto* b = std::get_if<bool>(&v)) return *b ? 1.0 : 0.0;
            return std::nullopt;
        };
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
            return std::fabs(*x - *y) <= 0.01 + 1e-9;
        }
        auto* s = std::get_if<std::string>(&a);
        auto* t = std::get_if<std::string>(&b);
        if (s && t) {
            if (op == "==") return *s == *t;
            if (op == "!=") return *s != *t;
            if (op == "<") return *s < *t;
            if (op == "<=") return *s <= *t;
            if (op == ">") return *s > *t;
            if (op == ">=") return *s >= *t;
            fail("~ compares numbers only");
        }
        if (op == "==") return false;
        if (op == "!=") return true;
        fail("cannot compare " + show(a) + " with " + show(b));
    }

    const EngineSetup& setup_;
    const ScenarioOptions& options_;
    std::filesystem::path dataDir_;
    std::map<std::string, std::string> settings_;
    std::unique_ptr<Engine> engine_;
    std::optional<Touch> touch_;
    std::vector<Component*> scratch_;
};

}  // namespace

ScenarioResult runScenarioText(const std::string& text, const std::string& label, const EngineSetup& setup,
                               const ScenarioOptions& options) {
    (void)label;
    ScenarioResult r;
    int lineNo = 0;
    try {
        Scenario s(setup, options);
        std::istringstream in(text);
        std::string line;
        try {
            while (std::getline(in, line)) {
                ++lineNo;
                auto words = tokenize(line);
                if (words.empty()) continue;
                s.execute(words);
            }
        } catch (const Failure& f) {
            r.line = lineNo;
            r.message = f.message;
            std::string errs = s.recentErrors(3);
            if (!errs.empty()) r.message += "\n" + errs.substr(0, errs.size() - 1);
            return r;
        } catch (const std::exception& e) {
            r.line = lineNo;
            r.message = std::string("error: ") + e.what();
            return r;
        }
    } catch (const Failure& f) {
        r.line = lineNo;
        r.message = f.message;
        return r;
    }
    r.passed = true;
    return r;
}

int runScenarioFiles(const std::vector<std::string>& files, const EngineSetup& setup, const ScenarioOptions& options,
                     std::ostream& out) {
    int passed = 0, failed = 0;
    for (const std::string& f : files) {
        std::ifstream in(f);
        if (!in) {
            out << "FAIL " << f << ":0: cannot open the scenario file\n";
            ++failed;
            continue;
        }
        std::stringstream ss;
        ss << in.rdbuf();
        ScenarioResult r = runScenarioText(ss.str(), f, setup, options);
        if (r.passed) {
            out << "PASS " << f << "\n";
            ++passed;
        } else {
            out << "FAIL " << f << ":" << r.line << ": " << r.message << "\n";
            ++failed;
        }
        out.flush();
    }
    out << passed << " passed, " << failed << " failed\n";
    return failed == 0 ? 0 : 1;
}

}  // namespace lh
