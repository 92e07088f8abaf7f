// SPDX-License-Identifier: MIT
// Every shader the renderer builds compiles as desktop GLSL 3.30 and as GLSL ES 3.00 from the same
// sources, checked offline by the reference compiler (glslangValidator, Debian's glslang-tools),
// so a construct OpenGL ES refuses fails here rather than on a phone or in a browser. And no
// shader writes a #version line of its own: the dialect is the platform's.
#include <gtest/gtest.h>

#include <sys/wait.h>  // the compiler's exit status

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/core/GlContextSpec.h"
#include "engine/gl/GlslProgram.h"
#include "tests/TempDir.h"

namespace {

struct Compiled {
    int status;
    std::string output;
};

// Runs the reference compiler on one stage's file (the extension names the stage).
Compiled validate(const std::filesystem::path& file) {
    const std::string command = "glslangValidator '" + file.string() + "' 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return {-1, "cannot run glslangValidator"};
    std::string out;
    std::array<char, 4096> buf{};
    while (std::fgets(buf.data(), buf.size(), pipe)) out += buf.data();
    const int status = pclose(pipe);
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, out};
}

TEST(ShaderDialect, EveryShaderCompilesAsDesktopGlslAndAsGlslEs) {
    ASSERT_EQ(std::system("command -v glslangValidator > /dev/null"), 0)
        << "glslangValidator not found: install Debian's glslang-tools (tools/deps.sh test does)";
    lhtest::TempDir dir;
    const struct {
        const char* name;
        lh::GlContextSpec dialect;
    } dialects[] = {{"330core", lh::GlContextSpec::desktopCore33()}, {"300es", lh::GlContextSpec::es30()}};
    const auto programs = lh::gfx::everyShaderProgram();
    ASSERT_GE(programs.size(), 7u);
    int variant = 0;
    for (const auto& program : programs) {
        ++variant;  // the terrain comes twice, with and without its define
        for (const auto& d : dialects) {
            for (const auto stage : {lh::gfx::GlslProgram::Stage::Vertex, lh::gfx::GlslProgram::Stage::Fragment}) {
                const bool vertex = stage == lh::gfx::GlslProgram::Stage::Vertex;
                const auto file = dir.path / (std::to_string(variant) + "-" + d.name + (vertex ? ".vert" : ".frag"));
                std::ofstream(file) << program.source(stage, d.dialect);
                const Compiled c = validate(file);
                EXPECT_EQ(c.status, 0) << program.name << " (" << d.name << ", " << (vertex ? "vertex" : "fragment")
                                       << "):\n"
                                       << c.output;
            }
        }
    }
}

TEST(ShaderDialect, NoShaderSourceWritesItsOwnVersionLine) {
    for (const auto& program : lh::gfx::everyShaderProgram())
        for (const auto* stage : {&program.vertex, &program.fragment})
            for (std::string_view part : *stage)
                EXPECT_EQ(part.find("#version"), std::string_view::npos) << program.name;
    // Nor does any other code of the renderer or the window: the line comes from the platform.
    const auto root = std::filesystem::path(LONGHAUL_SOURCE_DIR) / "engine";
    for (const char* folder : {"gl", "window"})
        for (const auto& entry : std::filesystem::directory_iterator(root / folder)) {
            if (entry.path().extension() != ".cpp") continue;  // the headers may say what it looks like
            std::ifstream in(entry.path());
            std::stringstream text;
            text << in.rdbuf();
            EXPECT_EQ(text.str().find("#version "), std::string::npos) << entry.path();
        }
}

}  // namespace
