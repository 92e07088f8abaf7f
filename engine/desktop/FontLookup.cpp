// SPDX-License-Identifier: MIT
// fontconfig does the matching: it knows the system's font folders and the user's preferences.
#include "engine/desktop/FontLookup.h"

#include <fontconfig/fontconfig.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <memory>
#include <system_error>

namespace lh {

std::string findFontFile(const std::string& pattern) {
    FcConfig* config = FcInitLoadConfigAndFonts();
    if (!config) return {};
    std::unique_ptr<FcConfig, decltype(&FcConfigDestroy)> configOwner(config, FcConfigDestroy);
    // Only outline fonts: ImGui rasterises TrueType and OpenType, not bitmap fonts.
    const std::string full = pattern + ":outline=True:scalable=True";
    std::unique_ptr<FcPattern, decltype(&FcPatternDestroy)> pat(
        FcNameParse(reinterpret_cast<const FcChar8*>(full.c_str())), FcPatternDestroy);
    if (!pat) return {};
    FcConfigSubstitute(config, pat.get(), FcMatchPattern);
    FcDefaultSubstitute(pat.get());
    FcResult result = FcResultNoMatch;
    std::unique_ptr<FcPattern, decltype(&FcPatternDestroy)> match(FcFontMatch(config, pat.get(), &result),
                                                                  FcPatternDestroy);
    if (!match || result != FcResultMatch) return {};
    FcChar8* file = nullptr;
    if (FcPatternGetString(match.get(), FC_FILE, 0, &file) != FcResultMatch || !file) return {};
    std::string path(reinterpret_cast<const char*>(file));
    std::string extension = std::filesystem::path(path).extension().string();
    for (char& c : extension) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (extension != ".ttf" && extension != ".otf" && extension != ".ttc") return {};
    // ImGui asserts on a font file it cannot read: only a readable file counts as found.
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec) || !std::ifstream(path, std::ios::binary).good()) return {};
    return path;
}

}  // namespace lh
