// SPDX-License-Identifier: MIT
// The values the player's options may take, checked as the options are read: a value that cannot
// be one (a frame cap of "abc", a text size of "huge", a window of 100000 x 100000, a key that is
// no key) costs one warning line naming the setting, the value and what is used instead, and the
// setting is dropped so its default holds. The volumes are the options' own check.
#pragma once

#include <filesystem>

namespace lh {

class Engine;

class OptionValues {
public:
    // Checks every option setting the engine has; `file` is the player's settings file, which
    // the warnings name (or "--setting" for a value the command line gave).
    static void dropNonsense(Engine& engine, const std::filesystem::path& file);
};

}  // namespace lh
