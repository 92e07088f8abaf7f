// SPDX-License-Identifier: MIT
// Sanitizer settings this program needs whoever starts it (ctest, ./test or a developer by hand):
// the JVM uses SIGSEGV itself (implicit null checks, stack banging), so AddressSanitizer must leave
// that signal to it, and the allocations the JVM keeps for its whole life are not leaks of ours.
// Options given in ASAN_OPTIONS / LSAN_OPTIONS still apply on top. Unused without sanitizers.

extern "C" __attribute__((visibility("default"), used)) const char* __asan_default_options() {
    return "handle_segv=0:allow_user_segv_handler=1";
}

extern "C" __attribute__((visibility("default"), used)) const char* __lsan_default_suppressions() {
    return "leak:libjvm.so\n";
}
