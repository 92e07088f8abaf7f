// SPDX-License-Identifier: MIT
// How a component class describes itself to the registry:
//
//     void Crane::reflect(lh::TypeBuilder<Crane>& t) {
//         t.field("hook", &Crane::hook).field("speed", &Crane::speed).op("Lift", &Crane::Lift);
//     }
//
// The kind of each field (number, text, object reference, array of materials…) follows from its
// C++ type, so the scene loader checks every value against it. Fields naming assets (materials,
// textures, terrain data) have their traits in engine/scene/AssetFields.h.
#pragma once

#include <cmath>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Math.h"
#include "engine/core/Refs.h"
#include "engine/data/JsonChecks.h"
#include "engine/data/LoadContext.h"

namespace lh {

namespace detail {
// Resolves a scene value naming an object ("/Root/Child" or null); error text on failure.
std::optional<std::string> loadObject(const nlohmann::json& v, const LoadContext& ctx, Object*& out);
// A text value, or {"setting": "key"} read from the game's settings.
std::optional<std::string> loadString(const nlohmann::json& v, const LoadContext& ctx, std::string& out);
// On success the number is in out and nothing is returned. On failure the error text comes back,
// and the integer loader below passes it on only when the value was an object.
std::optional<std::string> loadNumber(const nlohmann::json& v, const LoadContext& ctx, double& out);
// Gives the name shown in the error when an object lacks the component a field asks for. The
// template itself knows only the C++ type.
std::string registeredName(const LoadContext& ctx, std::type_index t);
}  // namespace detail

// Left undefined on purpose: a member whose type has no specialization below stops the build at
// TypeBuilder::field. Each specialization supplies isArray, isReference, expected, load, read,
// length and element, while the reference kinds add label, which field() detects by itself. A load
// returns nothing on success and an error text otherwise.
template <class M> struct FieldTraits;

// Handles numbers, bool and enums, with the branch picked at compile time. bool is tested first
// because it also counts as arithmetic and would otherwise be read as an integer.
template <class M>
requires(std::is_arithmetic_v<M> || std::is_enum_v<M>) struct FieldTraits<M> {
    static constexpr bool isArray = false, isReference = false;
    static std::string expected() {
        if constexpr (std::is_same_v<M, bool>) return "true or false";
        else if constexpr (std::is_floating_point_v<M>) return "a number";
        else return "an integer";
    }
    static std::optional<std::string> load(M& m, const nlohmann::json& v, const LoadContext& ctx, const std::string&) {
        if constexpr (std::is_same_v<M, bool>) {
            // Strict on purpose: 1, 0 or "true" in the scene is an error here, not a truth value.
            if (!v.is_boolean()) return "expected " + expected();
            m = v.get<bool>();
        } else if constexpr (std::is_floating_point_v<M>) {
            double d = 0;
            if (auto e = detail::loadNumber(v, ctx, d)) return e;
            // Written as a negated comparison so that NaN, for which every comparison is false, is
            // refused along with numbers too large for the member. For a float, 1e39 stops here,
            // before the cast below, which would be undefined for it.
            if (!(std::abs(d) <= static_cast<double>(std::numeric_limits<M>::max()))) return "expected " + expected();
            m = static_cast<M>(d);
        } else {
            // Whole numbers within the member's range only: 300 into a byte or -1 into a count is a
            // mistake in the file, not something to wrap around.
            using Int =
                typename std::conditional_t<std::is_enum_v<M>, std::underlying_type<M>, std::type_identity<M>>::type;
            // For an enum the limits are those of its underlying type, not of its list of
            // enumerators. For unsigned types lo is 0.
            constexpr long long lo = static_cast<long long>(std::numeric_limits<Int>::min());
            // Compared as unsigned because the maximum of a 64-bit unsigned type does not fit long
            // long; hi is then capped at 9223372036854775807. An unsigned 8-bit member simply gets
            // 255.
            constexpr long long hi = static_cast<unsigned long long>(std::numeric_limits<Int>::max()) >
                                             static_cast<unsigned long long>(std::numeric_limits<long long>::max())
                                         ? std::numeric_limits<long long>::max()
                                         : static_cast<long long>(std::numeric_limits<Int>::max());
            double d = 0;
            // An object's own error is kept because it tells what went wrong inside it; for other
            // values the allowed range is the more useful message.
            if (auto e = detail::loadNumber(v, ctx, d)) return v.is_object() ? e : integerRangeText(lo, hi);
            long long whole = 0;
            // A JSON number is passed on as written rather than through d, since a double holds
            // whole numbers exactly only up to 2^53: 9007199254740993 would turn into
            // 9007199254740992. A value that loadNumber accepted in another form is wrapped again
            // from d, so it meets the same whole-number and range checks.
            if (auto e = readInteger(v.is_number() ? v : nlohmann::json(d), lo, hi, whole)) return e;
            m = static_cast<M>(whole);
        }
        return std::nullopt;
    }
    // Numbers and enums come out as double, so integers beyond 2^53 may be rounded in what is read
    // back; the member itself is untouched.
    static FieldValue read(const M& m) {
        if constexpr (std::is_same_v<M, bool>) return m;
        else if constexpr (std::is_enum_v<M>) return static_cast<double>(static_cast<long long>(m));
        else return static_cast<double>(m);
    }
    // Length and element serve fields that point at objects or hold lists; a single value reports
    // 0 and an empty target.
    static int length(const M&) { return 0; }
    static RefTarget element(const M&, int) { return {}; }
};

template <> struct FieldTraits<std::string> {
    static constexpr bool isArray = false, isReference = false;
    static std::string expected() { return "a string"; }
    static std::optional<std::string> load(std::string& m, const nlohmann::json& v, const LoadContext& ctx,
                                           const std::string&) {
        return detail::loadString(v, ctx, m);
    }
    static FieldValue read(const std::string& m) { return m; }
    static int length(const std::string&) { return 0; }
    static RefTarget element(const std::string&, int) { return {}; }
};

template <> struct FieldTraits<Vec3> {
    static constexpr bool isArray = false, isReference = false;
    static std::string expected() { return "an array of three numbers"; }
    static std::optional<std::string> load(Vec3& m, const nlohmann::json& v, const LoadContext&, const std::string&) {
        // The order matters: the size is checked before the elements are indexed, because indexing
        // a const JSON array past its end is undefined. The elements must be plain numbers, as the
        // context is not consulted here.
        if (!v.is_array() || v.size() != 3 || !v[0].is_number() || !v[1].is_number() || !v[2].is_number())
            return "expected " + expected();
        m = {v[0].get<float>(), v[1].get<float>(), v[2].get<float>()};
        return std::nullopt;
    }
    // A vector has no single-value form, so readers get an empty FieldValue.
    static FieldValue read(const Vec3&) { return {}; }
    static int length(const Vec3&) { return 0; }
    static RefTarget element(const Vec3&, int) { return {}; }
};

// Plain lists of numbers, points or texts (path control points, labels).
template <class E>
requires(std::is_arithmetic_v<E> || std::is_same_v<E, std::string> ||
         std::is_same_v<E, Vec3>) struct FieldTraits<std::vector<E>> {
    // isArray stays false although the scene value is an array: of the traits here, only RefList
    // sets it. length still gives the real count, while element has no object to offer.
    static constexpr bool isArray = false, isReference = false;
    static std::string expected() {
        return "an array of " + FieldTraits<E>::expected().substr(FieldTraits<E>::expected().find(' ') + 1) + "s";
    }
    static std::optional<std::string> load(std::vector<E>& m, const nlohmann::json& v, const LoadContext& ctx,
                                           const std::string& label) {
        if (!v.is_array()) return "expected " + expected();
        // Elements load into a separate list that replaces the member only once all have
        // succeeded, so a bad element leaves the old contents whole. Positions in the error count
        // from 0.
        std::vector<E> items(v.size());
        for (size_t i = 0; i < v.size(); ++i)
            if (auto e = FieldTraits<E>::load(items[i], v[i], ctx, label))
                return "element " + std::to_string(i) + ": " + *e;
        m = std::move(items);
        return std::nullopt;
    }
    static FieldValue read(const std::vector<E>&) { return {}; }
    static int length(const std::vector<E>& m) { return static_cast<int>(m.size()); }
    static RefTarget element(const std::vector<E>&, int) { return {}; }
};

template <> struct FieldTraits<ObjectRef> {
    static constexpr bool isArray = false, isReference = true;
    static std::string expected() { return "an object reference"; }
    static std::optional<std::string> load(ObjectRef& m, const nlohmann::json& v, const LoadContext& ctx,
                                           const std::string& label) {
        Object* o = nullptr;
        if (auto e = detail::loadObject(v, ctx, o)) return e;
        // A null in the scene gives an empty reference, not an error, and it still carries the
        // label.
        m = ObjectRef(o, label);
        return std::nullopt;
    }
    static void label(ObjectRef& m, const std::string& l) { m.setLabel(l); }
    static FieldValue read(const ObjectRef&) { return {}; }
    // Counts the slot, not its target: an empty or dead reference also has length 1, and element
    // then returns a null object.
    static int length(const ObjectRef&) { return 1; }
    static RefTarget element(const ObjectRef& m, int) { return {m.getIfAlive(), nullptr, nullptr}; }
};

template <class C> struct FieldTraits<ComponentRef<C>> {
    static constexpr bool isArray = false, isReference = true;
    static std::string expected() { return "a reference to an object with the component"; }
    static std::optional<std::string> load(ComponentRef<C>& m, const nlohmann::json& v, const LoadContext& ctx,
                                           const std::string& label) {
        Object* o = nullptr;
        if (auto e = detail::loadObject(v, ctx, o)) return e;
        C* c = nullptr;
        // Only a named object that lacks the component is an error; null skips the lookup and
        // leaves an empty reference. A non-null object also means v held its path as text, so the
        // message can quote it.
        if (o) {
            c = o->getComponent<C>();
            if (!c)
                return "object \"" + v.get<std::string>() + "\" has no " +
                       detail::registeredName(ctx, std::type_index(typeid(C)));
        }
        m = ComponentRef<C>(c, label);
        return std::nullopt;
    }
    static void label(ComponentRef<C>& m, const std::string& l) { m.setLabel(l); }
    static FieldValue read(const ComponentRef<C>&) { return {}; }
    static int length(const ComponentRef<C>&) { return 1; }
    // Reports the object that owns the component, not the component itself, so both kinds of
    // reference look alike to the caller.
    static RefTarget element(const ComponentRef<C>& m, int) {
        auto* c = m.getIfAlive();
        return {c ? &c->object() : nullptr, nullptr, nullptr};
    }
};

template <class R> struct FieldTraits<RefList<R>> {
    static constexpr bool isArray = true, isReference = true;
    // Drops the article and adds an s: "an object reference" becomes "an array of object
    // references".
    static std::string expected() { return "an array of " + plural(FieldTraits<R>::expected()); }
    static std::string plural(std::string s) {
        if (s.rfind("an ", 0) == 0) s = s.substr(3);
        else if (s.rfind("a ", 0) == 0) s = s.substr(2);
        return s + "s";
    }
    static std::optional<std::string> load(RefList<R>& m, const nlohmann::json& v, const LoadContext& ctx,
                                           const std::string& label) {
        if (!v.is_array()) return "expected " + expected();
        std::vector<R> items;
        for (size_t i = 0; i < v.size(); ++i) {
            R r;
            // Each element gets its own label: the third entry of "Crane.hooks" is
            // "Crane.hooks[2]", so its messages can point at the exact slot.
            std::string elementLabel = label + "[" + std::to_string(i) + "]";
            if (auto e = FieldTraits<R>::load(r, v[i], ctx, elementLabel))
                return "element " + std::to_string(i) + ": " + *e;
            items.push_back(std::move(r));
        }
        // Reached only when every element resolved; until then the member keeps its previous list.
        m = RefList<R>(std::move(items), label);
        return std::nullopt;
    }
    static void label(RefList<R>& m, const std::string& l) { m.setLabel(l); }
    static FieldValue read(const RefList<R>&) { return {}; }
    static int length(const RefList<R>& m) { return m.size(); }
    static RefTarget element(const RefList<R>& m, int i) {
        // An index out of range gives an empty target, not an error. Each entry is a single
        // reference, so the call below passes 0, which it ignores.
        if (i < 0 || i >= m.size()) return {};
        return FieldTraits<R>::element(m.items()[static_cast<size_t>(i)], 0);
    }
};

// Fills a TypeInfo it does not own, which must outlive the builder. Each call appends one entry
// and returns the builder, so calls chain and entries keep the order in which they were described.
template <class T> class TypeBuilder {
public:
    explicit TypeBuilder(TypeInfo& info) : info_(info) {}

    // Wraps a member pointer in type-erased functions that work on a plain Component. They
    // downcast without a check, so they may only be given components that really are a T.
    template <class M> TypeBuilder& field(const std::string& name, M T::*member) {
        using Tr = FieldTraits<M>;
        FieldInfo f;
        f.name = name;
        f.expected = Tr::expected();
        f.isArray = Tr::isArray;
        f.isReference = Tr::isReference;
        // Built once from the type's name, which must therefore be set before the first field is
        // described.
        std::string label = info_.name + "." + name;
        // The label is captured by value because the function outlives this call; it is used in
        // place of the label argument, which is ignored.
        f.load = [member, label](Component& c, const nlohmann::json& v, const LoadContext& ctx, const std::string&) {
            return Tr::load(static_cast<T&>(c).*member, v, ctx, label);
        };
        f.read = [member](const Component& c) { return Tr::read(static_cast<const T&>(c).*member); };
        f.length = [member](const Component& c) { return Tr::length(static_cast<const T&>(c).*member); };
        f.element = [member](const Component& c, int i) { return Tr::element(static_cast<const T&>(c).*member, i); };
        f.copy = [member](const Component& from, Component& to) {
            static_cast<T&>(to).*member = static_cast<const T&>(from).*member;
        };
        // A reference the scene leaves out still names its field when it is used empty.
        if constexpr (requires(M & m) { Tr::label(m, label); })
            f.setLabel = [member, label](Component& c) { Tr::label(static_cast<T&>(c).*member, label); };
        // setLabel is left unassigned for members that are not references, so it must be tested
        // before it is called.
        info_.fields.push_back(std::move(f));
        return *this;
    }
    TypeBuilder& op(const std::string& name, void (T::*fn)()) {
        // The flag tells whether the method takes an argument. Here it is false and the int that
        // comes with every call is dropped.
        info_.operations.push_back({name, false, [fn](Component& c, int) { (static_cast<T&>(c).*fn)(); }});
        return *this;
    }
    TypeBuilder& op(const std::string& name, void (T::*fn)(int)) {
        info_.operations.push_back({name, true, [fn](Component& c, int a) { (static_cast<T&>(c).*fn)(a); }});
        return *this;
    }
    TypeInfo& info() { return info_; }

private:
    TypeInfo& info_;
};

// Stores the type first and describes it afterwards. A null reflect is allowed and registers a
// type with no fields or operations.
template <class T> void ComponentRegistry::add(const std::string& name, void (*reflect)(TypeBuilder<T>&)) {
    TypeInfo info;
    info.name = name;
    info.type = std::type_index(typeid(T));
    info.create = [] { return std::unique_ptr<Component>(new T()); };
    // info is moved from here, so the builder must work on the stored entry; anything added to the
    // local would be lost.
    TypeInfo& stored = addType(std::move(info));
    if (reflect) {
        TypeBuilder<T> b(stored);
        reflect(b);
    }
}

}  // namespace lh
