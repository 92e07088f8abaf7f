// SPDX-License-Identifier: MIT
// The language the game speaks: one catalogue of the languages it ships (assets/locale/<code>.mo,
// compiled from po/<code>.po), chosen by the player's option or else by the system's languages, and
// English when neither names one it has. Every text a player reads goes through tr() (or trn() for
// a count): the English text is the key, so a text without a translation shows in English.
//
// Scene texts are translated as they are drawn; code that builds a text translates its pattern
// first: format(tr("Screenshot saved: %s"), path).
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/MessageCatalogue.h"

namespace lh {

class Log;

struct ShippedLanguage {
    const char* code;  // "de"
    const char* name;  // in its own words: "DEUTSCH"
};

class Translations {
public:
    // The languages the game ships, English first.
    static const std::vector<ShippedLanguage>& shipped();

    // Where the catalogues are (<assets>/locale).
    void setFolder(std::filesystem::path folder) { folder_ = std::move(folder); }
    const std::filesystem::path& folder() const { return folder_; }
    // Speaks `wanted` when it is shipped ("" asks for the system's), else the first of
    // `preferred` that is ("pt_BR" falls back to "pt"), else English; a catalogue that cannot be
    // read is one log line and English. Returns the language now spoken.
    const std::string& choose(const std::string& wanted, const std::vector<std::string>& preferred, Log& log);
    const std::string& language() const { return language_; }
    // Goes up with every change of language (texts kept from before are to be translated again).
    unsigned version() const { return version_; }

    // The text in the language spoken. The view's data() ends in a NUL when `id`'s does.
    std::string_view tr(std::string_view id) const;
    // The form of a message for count n: `singular` or `plural` in English.
    std::string_view trn(std::string_view singular, std::string_view plural, unsigned long n) const;
    // Whether the language spoken has its own text for `id` (English has every one).
    bool has(std::string_view id) const;

    // Every character of every shipped catalogue's translations, sorted and unique: the glyphs
    // the fonts must hold to show any language.
    std::vector<char32_t> characters() const;

    // The code of a locale name as the system gives it: "de_DE.UTF-8@euro" gives "de_DE".
    static std::string localeCode(std::string_view name);

private:
    std::filesystem::path folder_;
    std::string language_ = "en";
    MessageCatalogue catalogue_;
    unsigned version_ = 0;
};

// Marks an English text for the catalogues where it is written down; it is translated where it
// is shown (a scene text, an option's choice): toTranslate("ON").
constexpr const char* toTranslate(const char* english) { return english; }

// Printf-style formatting into a std::string (a translated pattern is no literal the compiler
// could check; msgfmt --check-format holds each translation to the English one's conversions).
std::string formatPattern(const char* pattern, ...);
namespace detail {
inline const char* formatArg(const std::string& s) { return s.c_str(); }
template <class T> T formatArg(T v) { return v; }
}  // namespace detail
template <class... A> std::string format(std::string_view pattern, const A&... args) {
    return formatPattern(std::string(pattern).c_str(), detail::formatArg(args)...);
}

// Decodes UTF-8 one character at a time; a broken sequence gives U+FFFD and moves one byte on.
char32_t nextCodePoint(std::string_view text, size_t& at);

}  // namespace lh
