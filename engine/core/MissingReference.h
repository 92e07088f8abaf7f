// SPDX-License-Identifier: MIT
// The error raised when a scene-set reference is empty, points at a destroyed object, or an array
// index is out of range. The engine catches it where the callback began and logs one line.
#pragma once

#include <stdexcept>
#include <string>

namespace lh {

class MissingReference : public std::runtime_error {
public:
    explicit MissingReference(const std::string& what) : std::runtime_error(what) {}
};

}  // namespace lh
