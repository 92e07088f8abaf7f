// SPDX-License-Identifier: MIT
// The Java bridge over JNI: on Android it reaches the platform's classes in the VM the game runs
// in; on the desktop the tests run it in a JVM with our own stand-in classes. Needs jni.h, so it
// is built only where LONGHAUL_HAS_JNI is set (a JDK or the NDK was found); the engine never links
// a JVM library.
#pragma once

#include <jni.h>       // JavaVM, JNIEnv, jobject
#include <functional>  // the activity provider

#include "engine/services/JavaBridge.h"

namespace lh {

// Finding members: JNI wants exact signatures, which the game does not know (putExtra returns the
// intent, startActivity nothing), so lookups go through java.lang.reflect. The parameter types come
// from the arguments (text: java.lang.String, int: int, handle: its object's runtime class);
// Class.getMethod / getConstructor try those exactly, and when that fails the public overloads of
// that name and arity are searched for the one most specific overload the arguments can be passed
// to, as Java picks one. Calls then go through the JNI Call*Method matching the return type.
// Text crosses as UTF-8 on our side and UTF-16 on Java's (no modified UTF-8), so emoji and NUL
// characters arrive intact; invalid UTF-8 becomes U+FFFD.
// Threads: each operation uses the calling thread's JNIEnv; a thread the VM does not know is
// attached (as a daemon) on first use and detached when it ends.
class JniJavaBridge final : public JavaBridge {
public:
    // Returns a new local reference to the activity running the game, or null when there is none;
    // the bridge deletes it when its handle dies. (Android: the player's activity; tests: a
    // stand-in.)
    using ActivityProvider = std::function<jobject(JNIEnv& env)>;

    // vm must outlive the bridge, and the bridge every handle it made. A null vm raises JavaError.
    JniJavaBridge(JavaVM* vm, ActivityProvider activity);

    JavaClass findClass(std::string_view name) override;
    JavaObject newObject(const JavaClass& cls, JavaArgs args) override;
    std::string staticString(const JavaClass& cls, std::string_view field) override;
    void call(const JavaObject& target, std::string_view method, JavaArgs args) override;
    JavaObject callObject(const JavaObject& target, std::string_view method, JavaArgs args) override;
    std::optional<std::string> callString(const JavaObject& target, std::string_view method, JavaArgs args) override;
    std::int32_t callInt(const JavaObject& target, std::string_view method, JavaArgs args) override;
    JavaObject activity() override;

    JNIEnv& env();  // the calling thread's, attaching it if needed
    static jobject ref(const JavaRef& handle) noexcept { return static_cast<jobject>(handle.get()); }

private:
    enum class Want { Nothing, Object, String, Int };
    struct Result {
        jobject object = nullptr;  // a local reference in the caller's frame
        jint number = 0;
    };
    Result invoke(const JavaObject& target, std::string_view method, JavaArgs args, Want want);
    void release(void* ref) noexcept override;

    JavaVM* vm_;
    ActivityProvider activity_;
};

}  // namespace lh
