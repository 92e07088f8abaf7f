// SPDX-License-Identifier: MIT
// The .mo layout: a header of 32-bit words (magic, revision, count, the offsets of the two
// string tables), then for each message the length and offset of its msgid and of its
// translation; plural forms are separated by NUL bytes, a context by EOT. Every offset is checked
// against the file's size before it is followed.
#include "engine/core/MessageCatalogue.h"

#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>

namespace lh {

namespace {

// Turns the bytes of a .mo file into messages_, a map from msgid to translated forms, and answers
// lookups from that map. load hands the whole file to read, which checks the header, walks both
// string tables in step and splits each translation with forms. The entry with an empty msgid sets
// plural_ instead, which findPlural later uses to pick a form. A refusal inside read empties the
// map, so entries gathered before a bad one don't stay.
constexpr std::uint32_t kMagic = 0x950412de;
// kMagic with its four bytes reversed, as it reads when the file has the other byte order.
constexpr std::uint32_t kSwapped = 0xde120495;

// Copies with memcpy because a table may start at an unaligned offset. The caller must have
// checked that four bytes exist there.
std::uint32_t word(std::string_view b, size_t at, bool swap) {
    std::uint32_t v = 0;
    std::memcpy(&v, b.data() + at, 4);
    if (swap) v = ((v & 0xff) << 24) | ((v & 0xff00) << 8) | ((v >> 8) & 0xff00) | (v >> 24);
    return v;
}

// Splits at NUL bytes.
std::vector<std::string> forms(std::string_view s) {
    std::vector<std::string> out;
    size_t start = 0;
    for (;;) {
        const size_t z = s.find('\0', start);
        out.emplace_back(s.substr(start, z == std::string_view::npos ? std::string_view::npos : z - start));
        // The last piece is added before returning, so even an empty text gives one empty form;
        // find relies on that when it calls front().
        if (z == std::string_view::npos) return out;
        start = z + 1;
    }
}

}  // namespace

bool MessageCatalogue::load(const std::filesystem::path& file, std::string& error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        messages_.clear();
        error = "cannot be read";
        return false;
    }
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    return read(bytes, error);
}

bool MessageCatalogue::read(std::string_view b, std::string& error) {
    messages_.clear();
    plural_ = PluralRule();
    auto bad = [&](std::string why) {
        messages_.clear();
        error = std::move(why);
        return false;
    };
    if (b.size() < 28) return bad("too short for a message catalogue");
    const std::uint32_t magic = word(b, 0, false);
    if (magic != kMagic && magic != kSwapped) return bad("not a message catalogue (.mo)");
    const bool swap = magic == kSwapped;
    // The upper half is the major revision: 0x00010002 gives 1 and passes, 0x00020000 gives 2 and
    // is refused.
    if ((word(b, 4, swap) >> 16) > 1) return bad("a catalogue revision this game does not know");
    // Held in 64 bits so the sums below can't wrap, even with a count of 0xffffffff.
    const std::uint64_t count = word(b, 8, swap), ids = word(b, 12, swap), texts = word(b, 16, swap);
    if (ids + count * 8 > b.size() || texts + count * 8 > b.size()) return bad("its tables run past its end");
    auto string = [&](std::uint64_t table, std::uint64_t i, std::string_view& out) {
        const std::uint64_t length = word(b, static_cast<size_t>(table + i * 8), swap);
        const std::uint64_t offset = word(b, static_cast<size_t>(table + i * 8 + 4), swap);
        if (offset + length >= b.size()) return false;  // each string ends with a NUL inside the file
        out = b.substr(static_cast<size_t>(offset), static_cast<size_t>(length));
        return true;
    };
    for (std::uint64_t i = 0; i < count; ++i) {
        std::string_view id, text;
        if (!string(ids, i, id) || !string(texts, i, text))
            return bad("message " + std::to_string(i) + " runs past its end");
        if (id.empty()) {
            // The header: only the plural rule matters here.
            const size_t at = text.find("Plural-Forms:");
            std::string why;
            // 13 is the length of "Plural-Forms:". The rest of the header may follow, since parse
            // stops at the line's end; without the field the default rule stays.
            if (at != std::string_view::npos && !plural_.parse(text.substr(at + 13), why))
                return bad("Plural-Forms: " + why);
            continue;
        }
        std::vector<std::string> translated = forms(text);
        bool any = false;
        for (const std::string& f : translated) any = any || !f.empty();
        // Only an entry with every form empty is dropped; a partly translated plural stays, so the
        // lookups test the single form again.
        if (!any) continue;
        const size_t z = id.find('\0');
        // A plural msgid is "singular NUL plural", and only the singular becomes the key. A
        // context stays part of the key, and of duplicate ids the first wins.
        messages_.emplace(std::string(id.substr(0, z)), std::move(translated));
    }
    return true;
}

const std::string* MessageCatalogue::find(std::string_view id) const {
    const auto it = messages_.find(id);
    if (it == messages_.end() || it->second.front().empty()) return nullptr;
    return &it->second.front();
}

const std::string* MessageCatalogue::findPlural(std::string_view singular, unsigned long n) const {
    const auto it = messages_.find(singular);
    if (it == messages_.end()) return nullptr;
    const size_t form = plural_.formFor(n);
    // The rule may name more forms than this entry holds: form 2 of a two-form entry gives
    // nullptr.
    if (form >= it->second.size() || it->second[form].empty()) return nullptr;
    return &it->second[form];
}

// The views point into the map's keys, so they die with the next load or read.
std::vector<std::string_view> MessageCatalogue::ids() const {
    std::vector<std::string_view> out;
    out.reserve(messages_.size());
    for (const auto& [id, text] : messages_) out.emplace_back(id);
    return out;
}

std::vector<std::string_view> MessageCatalogue::translations() const {
    std::vector<std::string_view> out;
    for (const auto& [id, text] : messages_)
        for (const std::string& f : text) out.emplace_back(f);
    return out;
}

}  // namespace lh
