// SPDX-License-Identifier: MIT
// Starts the test program's JVM once: our stand-in classes on the class path, -Xcheck:jni so
// misuse of JNI is reported, a small heap and the serial collector so explicit collections are
// complete and the process stays light when ctest runs many of them side by side.
#include "tests/jni/TestJvm.h"

#include <stdexcept>
#include <string>

namespace lh::test {

JavaVM& testJvm() {
    static JavaVM* const vm = [] {
        std::string classPath = std::string("-Djava.class.path=") + LONGHAUL_JAVA_CLASSES;
        std::string checks = "-Xcheck:jni";
        std::string heap = "-Xmx128m";
        std::string collector = "-XX:+UseSerialGC";
        JavaVMOption options[] = {
            {classPath.data(), nullptr}, {checks.data(), nullptr}, {heap.data(), nullptr}, {collector.data(), nullptr}};
        JavaVMInitArgs args{};
        args.version = JNI_VERSION_1_8;
        args.nOptions = sizeof options / sizeof options[0];
        args.options = options;
        args.ignoreUnrecognized = JNI_FALSE;
        JavaVM* created = nullptr;
        JNIEnv* env = nullptr;
        if (JNI_CreateJavaVM(&created, reinterpret_cast<void**>(&env), &args) != JNI_OK)
            return static_cast<JavaVM*>(nullptr);
        return created;
    }();
    if (vm == nullptr) throw std::runtime_error("the test JVM could not start");
    return *vm;
}

JNIEnv& testJniEnv() {
    JNIEnv* env = nullptr;
    if (testJvm().GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6) != JNI_OK) {
        throw std::runtime_error("this thread is not attached to the test JVM");
    }
    return *env;
}

void collectGarbage() {
    JNIEnv& env = testJniEnv();
    jclass system = env.FindClass("java/lang/System");
    jmethodID gc = env.GetStaticMethodID(system, "gc", "()V");
    for (int i = 0; i < 2; ++i) {
        env.CallStaticVoidMethod(system, gc);
        if (env.ExceptionCheck()) {
            env.ExceptionDescribe();
            throw std::runtime_error("System.gc() failed");
        }
    }
    env.DeleteLocalRef(system);
}

}  // namespace lh::test
