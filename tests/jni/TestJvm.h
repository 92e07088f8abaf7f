// SPDX-License-Identifier: MIT
// The one JVM of the Java bridge test program (a process can start only one), started on first
// use with our Java stand-ins on its class path and JNI checking switched on.
#pragma once

#include <jni.h>

namespace lh::test {

JavaVM& testJvm();      // throws std::runtime_error when the JVM cannot start
JNIEnv& testJniEnv();   // the calling thread's, which must be the one that started the JVM or attached
void collectGarbage();  // a full collection, so objects no reference holds are gone after it

}  // namespace lh::test
