// SPDX-License-Identifier: MIT
// Opens the game's window on the menu, closes it and opens it again on the same engine, then
// writes a screenshot. The GPU copies of meshes, textures and the GUI's font atlas go with the
// first window, and their CPU copies were freed once uploaded: the second window must make them
// all again from their sources. Exit 0 when the reopened window drew its frames, its font atlas
// texture holds glyphs and every font still has its letters; render_check then looks at the
// screenshot.
//
//   window_reopen DATA_DIR SCREENSHOT.png
#include <imgui.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/desktop/DesktopPlatform.h"
#include "engine/gl/GlApi.h"
#include "engine/runtime/EngineAssembly.h"
#include "engine/window/GameWindow.h"
#include "engine/window/WindowedAssembly.h"
#include "game/Game.h"

namespace {

// Texels of the font atlas now in GL that some glyph covers.
long atlasCoverage() {
    const auto id = static_cast<GLuint>(reinterpret_cast<std::intptr_t>(ImGui::GetIO().Fonts->TexID));
    if (id == 0) return -1;
    glBindTexture(GL_TEXTURE_2D, id);
    GLint w = 0, h = 0;
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &w);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &h);
    if (w <= 0 || h <= 0) return -1;
    std::vector<std::uint8_t> px(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
    long covered = 0;
    for (std::size_t i = 3; i < px.size(); i += 4) covered += px[i] > 0 ? 1 : 0;
    return covered;
}

// Every font the GUI and the menus draw with still has its letters in the atlas.
bool everyFontHasGlyphs() {
    for (ImFont* font : ImGui::GetIO().Fonts->Fonts)
        if (font->FindGlyphNoFallback('A') == nullptr) return false;
    return true;
}

bool frames(lh::GameWindow& window, int n, const std::filesystem::path* shot = nullptr) {
    std::string error;
    for (int i = 0; i < n; ++i)
        if (!window.frame(1.0f / 60.0f, i + 1 == n ? shot : nullptr, &error)) {
            std::fprintf(stderr, "window_reopen: frame %d: %s\n", i + 1, error.c_str());
            return false;
        }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: window_reopen DATA_DIR SCREENSHOT.png\n");
        return 2;
    }
    std::filesystem::remove_all(argv[1]);
    lh::DesktopPlatform desktop;
    lh::EngineConfig c;
    c.platform = &desktop;
    c.assetsDir = lh::defaultAssetsDir();
    c.dataDir = argv[1];
    c.headless = false;
    c.logToStderr = false;
    c.settingOverrides["render.scale"] = "1";
    auto engine = std::make_unique<lh::Engine>(c);
    lh::assembleWindowedEngine(*engine);
    game::registerGame(*engine);
    if (!engine->launch()) {
        std::fprintf(stderr, "window_reopen: the engine did not launch\n");
        return 1;
    }
    engine->scenes().loadNow(1);

    lh::GameWindow window(*engine);
    lh::GameWindowOptions o;
    o.width = 1280;
    o.height = 720;
    o.vsync = false;
    std::string error;
    if (!window.open(o, error) || !frames(window, 5)) {
        std::fprintf(stderr, "window_reopen: first window: %s\n", error.c_str());
        return 1;
    }
    const long firstCoverage = atlasCoverage();
    window.close();

    if (!window.open(o, error)) {
        std::fprintf(stderr, "window_reopen: second window: %s\n", error.c_str());
        return 1;
    }
    const std::filesystem::path shot = argv[2];
    if (!frames(window, 5, &shot)) return 1;
    const long coverage = atlasCoverage();
    const bool glyphs = everyFontHasGlyphs();
    window.close();
    if (firstCoverage <= 0 || coverage <= 0) {
        std::fprintf(stderr, "window_reopen: the font atlas has no glyphs (first window %ld texels, second %ld)\n",
                     firstCoverage, coverage);
        return 1;
    }
    if (!glyphs) {
        std::fprintf(stderr, "window_reopen: a font lost its letters when the window was opened again\n");
        return 1;
    }
    return 0;
}
