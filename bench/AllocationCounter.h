// SPDX-License-Identifier: MIT
// Counts the heap allocations of a benchmark program at malloc, so the allocations of every
// library (Bullet, the GL driver, SDL, the C++ runtime) are seen, not only our `new`s, and splits
// them by the library whose code asked. Include it in exactly one source file of a program (each
// bench/*.cpp is its own). Sanitizer builds keep their own malloc: there only `new` is counted.
#pragma once

#include <dlfcn.h>
#include <link.h>  // dl_iterate_phdr: the address ranges of the loaded libraries

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <new>
#include <string>

namespace lhbench {

inline std::atomic<long> gAllocations{0};
inline long allocations() { return gAllocations.load(std::memory_order_relaxed); }

namespace detail {
// The loaded objects' executable ranges, taken by `watchLibraries` before counting starts and only
// read while allocations come in (some from the GL driver's threads).
constexpr int kMaxLibraries = 96;
struct Library {
    std::uintptr_t begin = 0, end = 0;
    char name[64] = {};
    std::atomic<long> count{0};
};
inline Library gLibraries[kMaxLibraries];
inline std::atomic<int> gLibraryCount{0};
inline std::atomic<long> gElsewhere{0};
inline std::atomic<bool> gSplitting{false};

inline void countCaller(const void* caller) {
    gAllocations.fetch_add(1, std::memory_order_relaxed);
    if (!gSplitting.load(std::memory_order_relaxed)) return;
    const auto at = reinterpret_cast<std::uintptr_t>(caller);
    const int n = gLibraryCount.load(std::memory_order_acquire);
    for (int i = 0; i < n; ++i)
        if (at >= gLibraries[i].begin && at < gLibraries[i].end) {
            gLibraries[i].count.fetch_add(1, std::memory_order_relaxed);
            return;
        }
    gElsewhere.fetch_add(1, std::memory_order_relaxed);
}

inline int addLibrary(dl_phdr_info* info, std::size_t, void*) {
    const int i = gLibraryCount.load(std::memory_order_relaxed);
    if (i >= kMaxLibraries) return 1;
    std::uintptr_t begin = UINTPTR_MAX, end = 0;
    for (int p = 0; p < info->dlpi_phnum; ++p) {
        const ElfW(Phdr)& h = info->dlpi_phdr[p];
        if (h.p_type != PT_LOAD || !(h.p_flags & PF_X)) continue;
        begin = std::min<std::uintptr_t>(begin, info->dlpi_addr + h.p_vaddr);
        end = std::max<std::uintptr_t>(end, info->dlpi_addr + h.p_vaddr + h.p_memsz);
    }
    if (end == 0) return 0;
    Library& lib = gLibraries[i];
    lib.begin = begin;
    lib.end = end;
    const char* path = info->dlpi_name && *info->dlpi_name ? info->dlpi_name : "(this program)";
    const char* slash = std::strrchr(path, '/');
    std::snprintf(lib.name, sizeof lib.name, "%s", slash ? slash + 1 : path);
    lib.count.store(0, std::memory_order_relaxed);
    gLibraryCount.store(i + 1, std::memory_order_release);
    return 0;
}
}  // namespace detail

// Takes the ranges of every library loaded now and zeroes the per-library counts. Call it once
// the program has loaded everything it will (the GL driver is loaded with the window).
inline void watchLibraries() {
    detail::gLibraryCount.store(0, std::memory_order_release);
    detail::gElsewhere.store(0, std::memory_order_relaxed);
    dl_iterate_phdr(detail::addLibrary, nullptr);
}

// Whether allocations are split by library now (off between `watchLibraries` and the first call):
// a benchmark splits its measured work only, not its set-up.
inline void splitByLibrary(bool on) { detail::gSplitting.store(on, std::memory_order_relaxed); }

// Allocations per library since `watchLibraries`, largest first, as "name count" pairs.
inline std::multimap<long, std::string, std::greater<>> allocationsByLibrary() {
    std::multimap<long, std::string, std::greater<>> out;
    const int n = detail::gLibraryCount.load(std::memory_order_acquire);
    for (int i = 0; i < n; ++i)
        if (long c = detail::gLibraries[i].count.load(std::memory_order_relaxed))
            out.emplace(c, detail::gLibraries[i].name);
    if (long c = detail::gElsewhere.load(std::memory_order_relaxed)) out.emplace(c, "(elsewhere)");
    return out;
}

// "libBulletDynamics.so.3.24=12 (this program)=3": the split as one line for a benchmark label.
inline std::string allocationsByLibraryText(long perFrames = 1) {
    std::string text;
    for (const auto& [count, name] : allocationsByLibrary()) {
        if (!text.empty()) text += ' ';
        text +=
            name + "=" + std::to_string(static_cast<double>(count) / static_cast<double>(perFrames ? perFrames : 1));
    }
    return text.empty() ? "none" : text;
}

}  // namespace lhbench

#if defined(__SANITIZE_ADDRESS__)
#define LHBENCH_COUNT_AT_MALLOC 0
#else
#define LHBENCH_COUNT_AT_MALLOC 1
#endif

#if LHBENCH_COUNT_AT_MALLOC
// glibc's own entry points, under the names it exports for allocators that wrap it.
extern "C" void* __libc_malloc(std::size_t);
extern "C" void* __libc_calloc(std::size_t, std::size_t);
extern "C" void* __libc_realloc(void*, std::size_t);
extern "C" void __libc_free(void*);

extern "C" void* malloc(std::size_t n) {
    lhbench::detail::countCaller(__builtin_return_address(0));
    return __libc_malloc(n);
}
extern "C" void* calloc(std::size_t n, std::size_t size) {
    lhbench::detail::countCaller(__builtin_return_address(0));
    return __libc_calloc(n, size);
}
extern "C" void* realloc(void* p, std::size_t n) {
    lhbench::detail::countCaller(__builtin_return_address(0));
    return __libc_realloc(p, n);
}
extern "C" void free(void* p) { __libc_free(p); }
#define LHBENCH_RAW_MALLOC __libc_malloc
#define LHBENCH_RAW_FREE __libc_free
#else
#define LHBENCH_RAW_MALLOC std::malloc
#define LHBENCH_RAW_FREE std::free
#endif

// malloc and free behind new and delete are the matching pair; the compiler's check cannot see that.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

// `new` counts for whoever called it (the C++ runtime's own malloc call would hide the caller).
void* operator new(std::size_t n) {
    lhbench::detail::countCaller(__builtin_return_address(0));
    if (void* p = LHBENCH_RAW_MALLOC(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t n) {
    lhbench::detail::countCaller(__builtin_return_address(0));
    if (void* p = LHBENCH_RAW_MALLOC(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void* operator new(std::size_t n, const std::nothrow_t&) noexcept {
    lhbench::detail::countCaller(__builtin_return_address(0));
    return LHBENCH_RAW_MALLOC(n ? n : 1);
}
void* operator new[](std::size_t n, const std::nothrow_t&) noexcept {
    lhbench::detail::countCaller(__builtin_return_address(0));
    return LHBENCH_RAW_MALLOC(n ? n : 1);
}
void operator delete(void* p) noexcept { LHBENCH_RAW_FREE(p); }
void operator delete[](void* p) noexcept { LHBENCH_RAW_FREE(p); }
void operator delete(void* p, std::size_t) noexcept { LHBENCH_RAW_FREE(p); }
void operator delete[](void* p, std::size_t) noexcept { LHBENCH_RAW_FREE(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { LHBENCH_RAW_FREE(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { LHBENCH_RAW_FREE(p); }
