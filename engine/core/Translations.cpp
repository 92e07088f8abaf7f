// SPDX-License-Identifier: MIT
// Choosing the language and looking texts up in its catalogue.
#include "engine/core/Translations.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>

#include "engine/core/Log.h"

namespace lh {

// Picks one of the shipped languages, loads its catalogue and answers text lookups from it,
// falling back to the English text passed in. choose() sets the language, catalogue and version
// that tr(), trn() and has() then depend on. characters() works apart from that choice: it loads
// the catalogues into temporaries to collect code points. The free functions at the end format
// patterns and decode UTF-8.
const std::vector<ShippedLanguage>& Translations::shipped() {
    static const std::vector<ShippedLanguage> list = {
        {"en", "ENGLISH"},  {"de", "DEUTSCH"}, {"es", "ESPAÑOL"},
        {"fr", "FRANÇAIS"}, {"pl", "POLSKI"},  {"ru", "РУССКИЙ"},
    };
    return list;
}

std::string Translations::localeCode(std::string_view name) {
    // Without a dot or at sign the cut is npos and the whole name is kept. "C.UTF-8" becomes "C"
    // and then "", which matches no shipped language.
    const size_t cut = name.find_first_of(".@");
    std::string code(name.substr(0, cut));
    if (code == "C" || code == "POSIX") return "";
    return code;
}

const std::string& Translations::choose(const std::string& wanted, const std::vector<std::string>& preferred,
                                        Log& log) {
    auto isShipped = [](const std::string& code) {
        for (const ShippedLanguage& l : shipped())
            if (code == l.code) return true;
        return false;
    };
    std::string pick;
    if (!wanted.empty() && isShipped(wanted)) pick = wanted;
    if (!wanted.empty() && pick.empty())
        log.warning("language: ui.language is \"" + wanted + "\", which the game does not speak; using the system's");
    // The system's order decides: for "pt_BR", "de_AT" neither "pt_BR" nor "pt" is shipped, so the
    // second entry is tried and its part before the underscore gives "de".
    for (size_t i = 0; pick.empty() && i < preferred.size(); ++i) {
        std::string code = localeCode(preferred[i]);
        if (isShipped(code)) pick = code;
        else if (const size_t u = code.find('_'); u != std::string::npos && isShipped(code.substr(0, u)))
            pick = code.substr(0, u);
    }
    if (pick.empty()) pick = "en";
    // English has no catalogue, so an empty one counts as loaded only for it; another language
    // with an empty catalogue is loaded again.
    if (pick == language_ && (pick == "en" || !catalogue_.empty())) return language_;
    // Counted before loading, so the version moves even when the load fails and English takes
    // over.
    ++version_;
    language_ = pick;
    catalogue_ = MessageCatalogue();
    if (pick == "en") return language_;
    std::string error;
    const std::filesystem::path file = folder_ / (pick + ".mo");
    if (!catalogue_.load(file, error)) {
        log.error("language: " + file.string() + ": " + error + "; the game speaks English");
        language_ = "en";
        return language_;
    }
    log.info("language: " + language_ + " (" + std::to_string(catalogue_.size()) + " texts)");
    return language_;
}

std::string_view Translations::tr(std::string_view id) const {
    // The view refers to the catalogue's string or to the caller's id, so don't keep it across a
    // change of language.
    if (const std::string* t = catalogue_.find(id)) return *t;
    return id;
}

std::string_view Translations::trn(std::string_view singular, std::string_view plural, unsigned long n) const {
    if (const std::string* t = catalogue_.findPlural(singular, n)) return *t;
    // The English rule: 1 takes the singular, while 0 and 2 take the plural.
    return n == 1 ? singular : plural;
}

bool Translations::has(std::string_view id) const { return language_ == "en" || catalogue_.find(id) != nullptr; }

std::vector<char32_t> Translations::characters() const {
    std::vector<char32_t> out;
    for (const ShippedLanguage& l : shipped()) {
        if (std::string_view(l.code) == "en") continue;
        MessageCatalogue c;
        std::string error;
        if (!c.load(folder_ / (std::string(l.code) + ".mo"), error)) continue;
        // The ids are the English texts, so their characters are needed too, for English itself
        // and for texts left untranslated.
        for (const std::vector<std::string_view>& texts : {c.translations(), c.ids()})
            for (std::string_view t : texts)
                for (size_t at = 0; at < t.size();) out.push_back(nextCodePoint(t, at));
    }
    for (const ShippedLanguage& l : shipped()) {
        const std::string_view name = l.name;
        for (size_t at = 0; at < name.size();) out.push_back(nextCodePoint(name, at));
    }
    std::sort(out.begin(), out.end());
    // unique() drops only neighbouring duplicates, which is why the sort comes first.
    out.erase(std::unique(out.begin(), out.end()), out.end());
    return out;
}

std::string formatPattern(const char* pattern, ...) {
    va_list args;
    va_start(args, pattern);
    va_list again;
    // The measuring pass uses up args, so the writing pass needs its own copy.
    va_copy(again, args);
    const int n = std::vsnprintf(nullptr, 0, pattern, args);
    va_end(args);
    std::string out;
    if (n > 0) {
        // One extra place for the NUL that vsnprintf writes, cut off again below. An empty result
        // or a formatting error gives an empty string.
        out.resize(static_cast<size_t>(n) + 1);
        std::vsnprintf(out.data(), out.size(), pattern, again);
        out.resize(static_cast<size_t>(n));
    }
    va_end(again);
    return out;
}

char32_t nextCodePoint(std::string_view s, size_t& at) {
    const auto byte = [&](size_t i) { return static_cast<unsigned char>(s[i]); };
    const unsigned char b = byte(at);
    // The high bits of the first byte tell how many bytes follow; -1 marks one that cannot start a
    // character, such as 0x80. The caller must pass an offset inside the text.
    int extra = b < 0x80 ? 0 : (b >> 5) == 6 ? 1 : (b >> 4) == 14 ? 2 : (b >> 3) == 30 ? 3 : -1;
    if (extra < 0 || at + static_cast<size_t>(extra) >= s.size() + (extra == 0 ? 1 : 0)) {
        ++at;
        return 0xFFFD;
    }
    // Keeps the payload bits of the first byte: for 0xC3 0x89 the mask is 0x1F, leaving 3, and the
    // loop makes (3 << 6) | 9 = 0xC9, "É".
    char32_t c = extra == 0 ? b : b & (0x3F >> extra);
    for (int i = 1; i <= extra; ++i) {
        const unsigned char n = byte(at + static_cast<size_t>(i));
        if ((n >> 6) != 2) {
            ++at;
            return 0xFFFD;
        }
        c = (c << 6) | (n & 0x3F);
    }
    at += static_cast<size_t>(extra) + 1;
    return c;
}

}  // namespace lh
