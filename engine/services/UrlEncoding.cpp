// SPDX-License-Identifier: MIT
// Form encoding of query values.
#include "engine/services/UrlEncoding.h"

namespace lh {

// Encodes text byte by byte for a query, and appends such pairs to a base address that is itself
// copied unchanged.
std::string formEncode(std::string_view value) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    out.reserve(value.size());
    for (char ch : value) {
        auto c = static_cast<unsigned char>(ch);
        bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
                     c == '.' || c == '_' || c == '*';
        if (plain) out += ch;
        else if (c == ' ') out += '+';
        else {
            out += '%';
            // High four bits first: '/' is 0x2F and becomes "%2F". The unsigned value keeps both
            // indexes within 0 to 15.
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

std::string withQuery(std::string_view base,
                      std::initializer_list<std::pair<std::string_view, std::string_view>> query) {
    std::string out(base);
    // A base that already has a query, such as "a?x=1", is continued with '&'.
    char sep = out.find('?') == std::string::npos ? '?' : '&';
    for (auto& [k, v] : query) {
        out += sep;
        out += formEncode(k);
        out += '=';
        out += formEncode(v);
        sep = '&';
    }
    return out;
}

}  // namespace lh
