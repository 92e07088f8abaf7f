// SPDX-License-Identifier: MIT
// fontconfig does the matching: it knows the system's font folders and the user's preferences.
#include "engine/ui/FontLookup.h"

#include <fontconfig/fontconfig.h>

#include <filesystem>
#include <memory>
#include <system_error>

namespace lh {

// Every failure, from a missing configuration to a file that is gone, comes back as an empty
// string, so callers test for that.
std::string findFontFile(const std::string& pattern) {
    FcConfig* config = FcInitLoadConfigAndFonts();
    if (!config) return {};
    // Declared before the patterns, so it is destroyed after them.
    std::unique_ptr<FcConfig, decltype(&FcConfigDestroy)> configOwner(config, FcConfigDestroy);
    // Only outline fonts: ImGui rasterises TrueType and OpenType, not bitmap fonts.
    const std::string full = pattern + ":outline=True:scalable=True";
    std::unique_ptr<FcPattern, decltype(&FcPatternDestroy)> pat(
        FcNameParse(reinterpret_cast<const FcChar8*>(full.c_str())), FcPatternDestroy);
    if (!pat) return {};
    // FcFontMatch expects both substitutions to have run first: the configuration's rules, then
    // the defaults for whatever is still unset.
    FcConfigSubstitute(config, pat.get(), FcMatchPattern);
    FcDefaultSubstitute(pat.get());
    FcResult result = FcResultNoMatch;
    std::unique_ptr<FcPattern, decltype(&FcPatternDestroy)> match(FcFontMatch(config, pat.get(), &result),
                                                                  FcPatternDestroy);
    if (!match || result != FcResultMatch) return {};
    FcChar8* file = nullptr;
    // The string belongs to match and dies with it, so it is copied into path before use.
    if (FcPatternGetString(match.get(), FC_FILE, 0, &file) != FcResultMatch || !file) return {};
    std::string path(reinterpret_cast<const char*>(file));
    const auto extension = std::filesystem::path(path).extension().string();
    // fontconfig answers with the nearest font it has, not necessarily the one asked for, so the
    // format is checked again here; a ".ttc" collection, for example, is turned down.
    if (extension != ".ttf" && extension != ".otf" && extension != ".TTF" && extension != ".OTF") return {};
    std::error_code ec;
    return std::filesystem::is_regular_file(path, ec) ? path : std::string();
}

}  // namespace lh
