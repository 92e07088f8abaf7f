// SPDX-License-Identifier: MIT
// The engine's bridge to the platform's Java classes: find a class, make an object, read a static
// field, call a method and reach the activity running the game. Every Java reference it hands out
// is a handle that lets go of the reference when it dies.
#pragma once

#include <cstddef>           // std::nullptr_t
#include <cstdint>           // std::int32_t, Java's int
#include <initializer_list>  // argument lists written at the call site
#include <optional>          // a String result that may be null
#include <stdexcept>         // JavaError's base
#include <string>            // UTF-8 text in and out
#include <string_view>       // names and text arguments
#include <utility>           // std::move

namespace lh {

class JavaBridge;

// Raised by every bridge operation that fails: a class, constructor, method or field that is not
// there, a Java exception thrown during the call (already cleared, so the JVM stays usable), an
// empty handle used as a target, or a result of the wrong kind. The message names the Java class
// and member and, for a Java exception, its class and message.
class JavaError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// One Java reference held by the engine. It belongs to the bridge that made it and to the thread
// that made it, must not outlive that bridge, and lets go of the reference when it dies (JNI:
// deletes its local reference). Moving hands the reference on. An empty handle is Java's null.
class JavaRef {
public:
    JavaRef() = default;
    JavaRef(JavaBridge& owner, void* ref) noexcept;  // for bridges: takes over ref (may be null)
    JavaRef(JavaRef&& other) noexcept;
    JavaRef& operator=(JavaRef&& other) noexcept;
    JavaRef(const JavaRef&) = delete;
    JavaRef& operator=(const JavaRef&) = delete;
    ~JavaRef();

    void reset() noexcept;  // lets go of the reference now
    bool empty() const noexcept { return ref_ == nullptr; }
    explicit operator bool() const noexcept { return ref_ != nullptr; }
    void* get() const noexcept { return ref_; }  // the bridge's own reference (JNI: a jobject)

private:
    JavaBridge* owner_ = nullptr;
    void* ref_ = nullptr;
};

// A handle to a Java object (an intent, the activity, a String a method returned).
class JavaObject : public JavaRef {
public:
    using JavaRef::JavaRef;
};

// A handle to a Java class, remembering the name it was found by for error messages.
class JavaClass : public JavaRef {
public:
    JavaClass() = default;
    JavaClass(JavaBridge& owner, void* ref, std::string name) noexcept : JavaRef(owner, ref), name_(std::move(name)) {}
    const std::string& name() const noexcept { return name_; }  // dotted: "android.content.Intent"

private:
    std::string name_;
};

// One argument of a constructor or method call. Its kind decides the parameter type looked for:
// text is a java.lang.String (a null const char* passes a null String), a handle stands for its
// object's own class (an empty handle cannot be passed: its type is unknown), an int is a Java int.
// It refers to the caller's text and handle, so it lives only as long as the call's expression.
class JavaArg {
public:
    enum class Kind { String, Object, Int };

    JavaArg(const char* text) noexcept : kind_(Kind::String), text_(text ? text : ""), null_(!text) {}
    JavaArg(std::string_view text) noexcept : kind_(Kind::String), text_(text) {}
    JavaArg(const std::string& text) noexcept : kind_(Kind::String), text_(text) {}
    JavaArg(const JavaRef& object) noexcept : kind_(Kind::Object), object_(&object) {}
    JavaArg(std::int32_t number) noexcept : kind_(Kind::Int), number_(number) {}
    JavaArg(std::nullptr_t) = delete;  // no Java type: a null const char* is a null String

    Kind kind() const noexcept { return kind_; }
    std::string_view text() const noexcept { return text_; }     // Kind::String
    bool isNullText() const noexcept { return null_; }           // Kind::String
    const JavaRef& object() const noexcept { return *object_; }  // Kind::Object
    std::int32_t number() const noexcept { return number_; }     // Kind::Int

private:
    Kind kind_;
    std::string_view text_;
    bool null_ = false;
    const JavaRef* object_ = nullptr;
    std::int32_t number_ = 0;
};

using JavaArgs = std::initializer_list<JavaArg>;

// The operations. Names of classes are dotted ("android.content.Intent", "a.B$Inner"); names of
// members are plain ("putExtra"). Constructors and methods are the public ones whose parameters
// take the arguments: an exact match of the argument types first, else the one most specific
// overload they can be passed to. Every failure raises JavaError. Results are handles of the
// calling thread, released when they die.
class JavaBridge {
public:
    virtual ~JavaBridge() = default;

    // The class of that name.
    virtual JavaClass findClass(std::string_view name) = 0;
    // A new object of cls, built by the constructor that takes args.
    virtual JavaObject newObject(const JavaClass& cls, JavaArgs args) = 0;
    // The value of the static String field of cls; a missing, non-String or null field fails.
    virtual std::string staticString(const JavaClass& cls, std::string_view field) = 0;
    // Calls the instance method of target that takes args; whatever it returns is let go at once.
    virtual void call(const JavaObject& target, std::string_view method, JavaArgs args) = 0;
    // Same, for a method returning an object; an empty handle when it returned null.
    virtual JavaObject callObject(const JavaObject& target, std::string_view method, JavaArgs args) = 0;
    // Same, for a method returning a String (or an object that is one); nullopt for null.
    virtual std::optional<std::string> callString(const JavaObject& target, std::string_view method, JavaArgs args) = 0;
    // Same, for a method returning a Java int.
    virtual std::int32_t callInt(const JavaObject& target, std::string_view method, JavaArgs args) = 0;
    // The activity currently running the game; fails when there is none.
    virtual JavaObject activity() = 0;

private:
    friend class JavaRef;
    // Lets go of one reference a handle of this bridge held; called on the handle's thread.
    virtual void release(void* ref) noexcept = 0;
};

}  // namespace lh
