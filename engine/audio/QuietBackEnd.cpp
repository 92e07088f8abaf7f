// SPDX-License-Identifier: MIT
// Standard error set aside onto /dev/null and back.
#include "engine/audio/QuietBackEnd.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace lh {

bool QuietBackEnd::asked() {
    const char* v = std::getenv("LONGHAUL_AUDIO_DEBUG");
    return v && *v && std::strcmp(v, "0") != 0;
}

QuietBackEnd::QuietBackEnd() {
    if (asked()) return;
    const int null = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (null < 0) return;
    // Text already buffered still belongs on the terminal, so it goes out before the switch.
    std::fflush(stderr);
    // Asking for descriptor 3 or higher keeps the copy off the standard streams' numbers.
    saved_ = ::fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 3);
    if (saved_ >= 0 && ::dup2(null, STDERR_FILENO) < 0) {
        ::close(saved_);
        saved_ = -1;
    }
    ::close(null);
}

QuietBackEnd::~QuietBackEnd() {
    if (saved_ < 0) return;
    // Chatter still buffered is pushed to /dev/null before the terminal comes back.
    std::fflush(stderr);
    ::dup2(saved_, STDERR_FILENO);
    ::close(saved_);
}

}  // namespace lh
