// SPDX-License-Identifier: MIT
// One language's messages, read from a GNU gettext .mo file (what msgfmt makes of a .po file):
// each English text (a msgid) with its translation, or its plural forms, and the catalogue's
// plural rule. A damaged file is refused whole with a reason; an entry left untranslated (an
// empty translation) is as good as missing, so the English text shows.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/PluralRule.h"

namespace lh {

class MessageCatalogue {
public:
    // Reads the file; false with `error` saying what is wrong (the catalogue is then empty).
    bool load(const std::filesystem::path& file, std::string& error);
    bool read(std::string_view bytes, std::string& error);

    // The translation of `id`; nullptr when it has none.
    const std::string* find(std::string_view id) const;
    // The form of a plural message for count n; nullptr when it has none.
    const std::string* findPlural(std::string_view singular, unsigned long n) const;
    bool empty() const { return messages_.empty(); }
    size_t size() const { return messages_.size(); }
    // Every translated id (the singular of a plural message).
    std::vector<std::string_view> ids() const;
    // Every translation's text, plural forms included (the glyphs a font must hold).
    std::vector<std::string_view> translations() const;
    const PluralRule& pluralRule() const { return plural_; }

private:
    struct Hash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    std::unordered_map<std::string, std::vector<std::string>, Hash, std::equal_to<>> messages_;
    PluralRule plural_;
};

}  // namespace lh
