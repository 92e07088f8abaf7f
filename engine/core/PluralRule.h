// SPDX-License-Identifier: MIT
// Which plural form of a message a count takes, as a catalogue's "Plural-Forms" header says:
// "nplurals=3; plural=(n==1 ? 0 : n%10>=2 && n%10<=4 && (n%100<10 || n%100>=20) ? 1 : 2);". The
// expression is C's arithmetic, comparisons, logic and ?: over the one variable n, read once and
// kept as a small tree. A header that cannot be read is refused with a reason; a catalogue without
// one takes the English rule (one for 1, the other for the rest).
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace lh {

class PluralRule {
public:
    PluralRule();  // the English rule

    // Reads the header's value; false with `error` saying where it could not be read (the rule
    // is then left as it was).
    bool parse(std::string_view header, std::string& error);
    // The form for count n, always below count().
    unsigned long formFor(unsigned long n) const;
    unsigned long count() const { return forms_; }

private:
    enum class Op : unsigned char { Number, N, Not, Mul, Div, Mod, Add, Sub, Lt, Gt, Le, Ge, Eq, Ne, And, Or, Choose };
    struct Node {
        Op op;
        unsigned long value = 0;  // for Number
        int a = -1, b = -1, c = -1;
    };
    class Parser;
    unsigned long eval(int node, unsigned long n) const;

    std::vector<Node> nodes_;
    int root_ = -1;
    unsigned long forms_ = 2;
};

}  // namespace lh
