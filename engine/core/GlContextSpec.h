// SPDX-License-Identifier: MIT
// The OpenGL a platform's windows speak, as the window and the renderer need to know it: which API
// and version the window asks for, and the lines every shader starts with. The renderer writes
// each shader once, without a #version line, and compiles it after these lines: desktop OpenGL
// 3.3 core today, OpenGL ES 3.0 (WebGL 2, phones) from the very same sources.
#pragma once

#include <string>

namespace lh {

struct GlContextSpec {
    enum class Api { DesktopCore, Es };

    Api api = Api::DesktopCore;
    int major = 3, minor = 3;
    // The first line of every shader, ours and the GUI's.
    std::string glslVersion = "#version 330 core";
    // What our shaders have after it: OpenGL ES has no default precision for floats in fragment
    // shaders, nor for shadow samplers anywhere.
    std::string glslPrelude;

    bool desktopGl() const { return api == Api::DesktopCore; }
    // "OpenGL 3.3 core", "OpenGL ES 3.0": for messages.
    std::string describe() const {
        return std::string(desktopGl() ? "OpenGL " : "OpenGL ES ") + std::to_string(major) + "." +
               std::to_string(minor) + (desktopGl() ? " core" : "");
    }

    static GlContextSpec desktopCore33() { return {}; }
    static GlContextSpec es30() {
        GlContextSpec s;
        s.api = Api::Es;
        s.major = 3;
        s.minor = 0;
        s.glslVersion = "#version 300 es";
        s.glslPrelude = "precision highp float;\nprecision highp int;\nprecision highp sampler2DShadow;\n";
        return s;
    }
};

}  // namespace lh
