// SPDX-License-Identifier: MIT
// The message catalogues: the plural rules of the shipped languages, reading .mo files (and
// refusing damaged ones whole), and choosing the language from the option and the system.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/MessageCatalogue.h"
#include "engine/core/PluralRule.h"
#include "engine/core/Translations.h"

namespace {

// The path leads to the catalogues the game ships, so these tests fail when a shipped file is
// damaged or missing.
const std::filesystem::path kLocale = std::filesystem::path(LONGHAUL_TEST_DIR) / ".." / "assets" / "locale";

TEST(PluralRule, TheShippedLanguagesCountAsTheirGrammarsDo) {
    struct Row {
        const char* header;
        std::vector<std::pair<unsigned long, unsigned long>> forms;  // count, form
    };
    // The counts sit where the rules change. In Polish, 22 ends in 2 and 22 % 100 >= 20, so it
    // takes form 1, while 12 % 100 is neither below 10 nor from 20 up, so 12 takes form 2. In
    // Russian, 21 and 101 take form 0, but 11 and 111 are held back by n%100!=11.
    const Row rows[] = {
        {"nplurals=2; plural=(n != 1);", {{0, 1}, {1, 0}, {2, 1}, {21, 1}}},
        {"nplurals=2; plural=(n > 1);", {{0, 0}, {1, 0}, {2, 1}}},  // French: zero is singular
        {"nplurals=3; plural=(n==1 ? 0 : n%10>=2 && n%10<=4 && (n%100<10 || n%100>=20) ? 1 : 2);",
         {{1, 0}, {2, 1}, {4, 1}, {5, 2}, {12, 2}, {14, 2}, {22, 1}, {25, 2}, {112, 2}, {0, 2}}},  // Polish
        {"nplurals=3; plural=(n%10==1 && n%100!=11 ? 0 : n%10>=2 && n%10<=4 && (n%100<10 || n%100>=20) ? 1 : 2);",
         {{1, 0}, {11, 2}, {21, 0}, {3, 1}, {13, 2}, {5, 2}, {101, 0}, {111, 2}}},  // Russian
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.header);
        lh::PluralRule rule;
        std::string error;
        // Stops at a header that is not read, because formFor() would then answer from the default
        // rule and the counts below would mislead.
        ASSERT_TRUE(rule.parse(r.header, error)) << error;
        for (auto [n, form] : r.forms) EXPECT_EQ(rule.formFor(n), form) << "n = " << n;
    }
}

TEST(PluralRule, ARuleThatCannotBeReadIsRefusedAndTheOldOneStays) {
    // In order: no count of forms, no rule, an expression cut short, a condition without its else
    // part, a count of forms that is too high, and text left over after a complete rule.
    for (const char* bad : {"plural=(n != 1);", "nplurals=2;", "nplurals=2; plural=(n != ;",
                            "nplurals=2; plural=n ? 1;", "nplurals=9; plural=n;", "nplurals=2; plural=(n != 1) x;"}) {
        SCOPED_TRACE(bad);
        lh::PluralRule rule;
        std::string error;
        EXPECT_FALSE(rule.parse(bad, error));
        EXPECT_FALSE(error.empty());
        // A refused header leaves the rule a new PluralRule starts with, which is the English one:
        // form 0 for one, form 1 for other counts.
        EXPECT_EQ(rule.formFor(1), 0u);
        EXPECT_EQ(rule.formFor(5), 1u);
    }
    // A form past the catalogue's count, or a division by zero, is never an index out of range.
    lh::PluralRule rule;
    std::string error;
    // The text is well formed, so it parses; the trouble comes only when it is worked out. With n
    // = 3 the divisor n-n is 0, and the + 7 alone points past the last of two forms.
    ASSERT_TRUE(rule.parse("nplurals=2; plural=n/(n-n) + 7;", error)) << error;
    EXPECT_LT(rule.formFor(3), rule.count());
}

// A small .mo written by hand: the header with its plural rule, one message, one plural message.
std::string moFile(const std::vector<std::pair<std::string, std::string>>& entries) {
    // Writes the number in the byte order of the machine running the test.
    auto put = [](std::string& s, std::uint32_t v) { s.append(reinterpret_cast<const char*>(&v), 4); };
    std::string out;
    const auto n = static_cast<std::uint32_t>(entries.size());
    // Seven words make the 28-byte header: the magic number, the revision, the number of entries,
    // where the two tables start, and an empty hash table. With two entries the msgid table is at
    // 28, the text table at 44 and the strings at 60.
    put(out, 0x950412de);
    put(out, 0);
    put(out, n);
    put(out, 28);
    put(out, 28 + n * 8);
    put(out, 0);
    put(out, 0);
    std::string strings;
    std::string ids, texts;
    const std::uint32_t base = 28 + n * 16;
    std::vector<std::pair<std::uint32_t, std::uint32_t>> idAt, textAt;
    for (auto& [id, text] : entries) {
        // The length leaves out the closing zero, and the offset counts from the start of the
        // file. With two entries, the empty first msgid is at 60 with length 0 and "BACK" is at 61
        // with length 4.
        idAt.emplace_back(static_cast<std::uint32_t>(id.size()), base + static_cast<std::uint32_t>(strings.size()));
        strings += id + '\0';
    }
    for (auto& [id, text] : entries) {
        textAt.emplace_back(static_cast<std::uint32_t>(text.size()), base + static_cast<std::uint32_t>(strings.size()));
        strings += text + '\0';
    }
    // The tables come before the strings in the file but need their positions, so the strings are
    // gathered first and added last.
    for (auto [len, at] : idAt) put(out, len), put(out, at);
    for (auto [len, at] : textAt) put(out, len), put(out, at);
    return out + strings;
}

TEST(MessageCatalogue, ReadsMessagesPluralsAndTheirRule) {
    using namespace std::string_literals;
    // The s suffix keeps the zeros inside the plural strings; a plain literal would end at the
    // first one. The msgids are not sorted here, as "%" comes before "B", so a lookup cannot count
    // on sorted entries.
    const std::string mo =
        moFile({{"",
                 "Content-Type: text/plain; charset=UTF-8\nPlural-Forms: nplurals=3; plural=(n==1 ? 0 : "
                 "n%10>=2 && n%10<=4 && (n%100<10 || n%100>=20) ? 1 : 2);\n"},
                {"BACK", "WSTECZ"},
                {"%d log\0%d logs"s, "%d bal\0%d bale\0%d bali"s},
                {"UNTRANSLATED", ""}});
    lh::MessageCatalogue c;
    std::string error;
    ASSERT_TRUE(c.read(mo, error)) << error;
    ASSERT_NE(c.find("BACK"), nullptr);
    EXPECT_EQ(*c.find("BACK"), "WSTECZ");
    EXPECT_EQ(c.find("UNTRANSLATED"), nullptr) << "an empty translation is none";
    EXPECT_EQ(c.find("NEXT"), nullptr);
    // A plural is looked up by its singular msgid alone. The header's rule picks the form: 1 gives
    // form 0, 3 gives form 1 and 5 gives form 2.
    EXPECT_EQ(*c.findPlural("%d log", 1), "%d bal");
    EXPECT_EQ(*c.findPlural("%d log", 3), "%d bale");
    EXPECT_EQ(*c.findPlural("%d log", 5), "%d bali");
}

TEST(MessageCatalogue, ADamagedFileIsRefusedWhole) {
    const std::string good = moFile({{"", "Plural-Forms: nplurals=2; plural=(n != 1);\n"}, {"BACK", "ZURÜCK"}});
    std::string wrongMagic = good;
    wrongMagic[0] = 'x';
    std::string pastTheEnd = good;
    const std::uint32_t far = 1u << 30;
    // 28 bytes of header, 8 for the first table entry and 4 for the second one's length lead to
    // byte 40.
    std::memcpy(pastTheEnd.data() + 28 + 8 + 4, &far, 4);  // the second msgid's offset
    std::string badRule = moFile({{"", "Plural-Forms: nplurals=2; plural=(n !!= 1);\n"}, {"BACK", "ZURÜCK"}});
    struct Row {
        const char* what;
        std::string bytes;
    };
    // 20 bytes end inside the 28-byte header. Taking 3 off the end removes the closing zero and
    // the last two letters of the final text, so its table entry reaches past the end of the file.
    const Row rows[] = {{"empty", ""},
                        {"cut short", good.substr(0, 20)},
                        {"not a catalogue", wrongMagic},
                        {"an offset past its end", pastTheEnd},
                        {"a plural rule that cannot be read", badRule},
                        {"its last string cut", good.substr(0, good.size() - 3)}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        lh::MessageCatalogue c;
        std::string error;
        EXPECT_FALSE(c.read(r.bytes, error));
        EXPECT_FALSE(error.empty());
        // Even where "BACK" itself could be read, as with the bad plural rule, nothing of the file
        // is kept.
        EXPECT_TRUE(c.empty());
    }
}

TEST(Translations, TheOptionWinsThenTheSystemsLanguagesThenEnglish) {
    struct Row {
        const char* wanted;
        std::vector<std::string> system;
        const char* spoken;
        const char* options;  // the translation of "OPTIONS"
    };
    // The region and encoding are dropped, so "de_AT.UTF-8" finds "de". The system's languages are
    // tried in order: "pt_BR" is not shipped, so "fr_CA" is next. French has the same word for
    // "OPTIONS" as English, so only the spoken column tells those rows apart.
    const Row rows[] = {
        {"", {"de_AT.UTF-8"}, "de", "OPTIONEN"},
        {"", {"pt_BR", "fr_CA.UTF-8@euro"}, "fr", "OPTIONS"},
        {"", {"pt_BR"}, "en", "OPTIONS"},
        {"", {"C"}, "en", "OPTIONS"},
        {"", {}, "en", "OPTIONS"},
        {"ru", {"de_DE.UTF-8"}, "ru", "НАСТРОЙКИ"},
        {"pl", {}, "pl", "OPCJE"},
        {"en", {"es_ES.UTF-8"}, "en", "OPTIONS"},
        {"xx", {"es_ES.UTF-8"}, "es", "OPCIONES"},  // a language not shipped: the system's, and a line
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(std::string(r.wanted) + " / " + (r.system.empty() ? "" : r.system.front()));
        lh::Log log;
        lh::Translations t;
        // The folder has to be set before choose(), which reads the catalogue from it.
        t.setFolder(kLocale);
        EXPECT_EQ(t.choose(r.wanted, r.system, log), r.spoken);
        EXPECT_EQ(t.tr("OPTIONS"), r.options);
        EXPECT_EQ(t.tr("no such text"), "no such text");
        EXPECT_EQ(log.countContaining("does not speak"), std::string(r.wanted) == "xx" ? 1 : 0);
    }
}

TEST(Translations, AMissingCatalogueIsOneLineAndEnglish) {
    lh::Log log;
    lh::Translations t;
    t.setFolder(kLocale / "nowhere");
    // "de" is a shipped language, so the choice is valid and only its file is missing. The log
    // gets one line and the texts stay as they are in the code.
    EXPECT_EQ(t.choose("de", {}, log), "en");
    EXPECT_EQ(log.countContaining("language: "), 1);
    EXPECT_EQ(t.tr("OPTIONS"), "OPTIONS");
}

TEST(Translations, EveryShippedCatalogueReadsAndItsFontNeedsAreKnown) {
    lh::Translations t;
    t.setFolder(kLocale);
    for (const lh::ShippedLanguage& l : lh::Translations::shipped()) {
        // English has no catalogue to load; tr() gives back the text it was asked for.
        if (std::string_view(l.code) == "en") continue;
        SCOPED_TRACE(l.code);
        lh::MessageCatalogue c;
        std::string error;
        ASSERT_TRUE(c.load(kLocale / (std::string(l.code) + ".mo"), error)) << error;
        EXPECT_GT(c.size(), 100u);
    }
    // No language has been chosen on this object, so the characters have to come from the shipped
    // catalogues together: the list below mixes Polish, Russian, Spanish, German and French
    // letters.
    const std::vector<char32_t> chars = t.characters();
    // binary_search works only on a sorted range, so characters() has to return its list in
    // ascending order.
    for (char32_t c : {U'ł', U'Ж', U'—', U'É', U'ñ', U'ß', U'…'})
        EXPECT_TRUE(std::binary_search(chars.begin(), chars.end(), c)) << static_cast<unsigned>(c);
}

}  // namespace
