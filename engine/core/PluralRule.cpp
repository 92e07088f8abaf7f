// SPDX-License-Identifier: MIT
// A recursive-descent reader of the plural expression, with C's precedence, and its evaluation.
#include "engine/core/PluralRule.h"

#include <cctype>
#include <cstdlib>

namespace lh {

// Compiles a plural expression into a flat list of nodes that refer to each other by index, then
// evaluates that tree for a count. parse finds the two fields in the header and runs Parser on the
// expression; expression, binary and unary call one another, and each node is added after its
// operands. Syntax errors are thrown as strings and caught in parse, which replaces the stored
// rule only on success. formFor evaluates from root_ and keeps the result below forms_.
class PluralRule::Parser {
public:
    Parser(std::string_view text, std::vector<Node>& nodes) : s_(text), nodes_(nodes) {}

    int expression(int depth = 0) {
        // Deep nesting is no rule a language has: refuse it rather than recurse without end.
        if (depth > 64) throw std::string("nested too deeply");
        const int cond = binary(0, depth);
        skip();
        if (!eat('?')) return cond;
        const int yes = expression(depth + 1);
        if (!eat(':')) throw std::string("a ':' is missing");
        // Reading the last branch as a full expression makes chains group to the right: n==1 ? 0 :
        // n==2 ? 1 : 2 puts the second choice inside the first one's else.
        const int no = expression(depth + 1);
        return add({Op::Choose, 0, cond, yes, no});
    }
    void end() {
        skip();
        if (at_ < s_.size() && s_[at_] == ';') ++at_;
        skip();
        if (at_ != s_.size()) throw std::string("unexpected text after the expression");
    }

private:
    // Binary operators from the loosest (||) to the tightest (* / %).
    struct Level {
        // A null pointer ends the list; codes[i] belongs to ops[i].
        const char* ops[4];
        Op codes[4];
    };
    // Within a level the longer operators come first. Were "<" tried before "<=", n<=1 would match
    // "<" and then fail on "=1".
    static constexpr Level kLevels[] = {
        {{"||", nullptr, nullptr, nullptr}, {Op::Or}},      {{"&&", nullptr, nullptr, nullptr}, {Op::And}},
        {{"==", "!=", nullptr, nullptr}, {Op::Eq, Op::Ne}}, {{"<=", ">=", "<", ">"}, {Op::Le, Op::Ge, Op::Lt, Op::Gt}},
        {{"+", "-", nullptr, nullptr}, {Op::Add, Op::Sub}}, {{"*", "/", "%", nullptr}, {Op::Mul, Op::Div, Op::Mod}},
    };
    static constexpr int kLevelCount = 6;

    // Reads operands one level tighter and folds them in a loop, so equal operators group to the
    // left: 10-4-3 is (10-4)-3 = 3. In n%10==1 the "==" level gets n%10 as a finished left
    // operand.
    int binary(int level, int depth) {
        if (level == kLevelCount) return unary(depth);
        int left = binary(level + 1, depth);
        for (;;) {
            skip();
            const Level& l = kLevels[level];
            int found = -1;
            for (int i = 0; i < 4 && l.ops[i]; ++i) {
                const std::string_view op = l.ops[i];
                // at_ may equal the text's size; substr then gives an empty view that matches no
                // operator, and the loop ends.
                if (s_.substr(at_, op.size()) == op) {
                    found = i;
                    break;
                }
            }
            if (found < 0) return left;
            at_ += std::string_view(l.ops[found]).size();
            const int right = binary(level + 1, depth);
            left = add({l.codes[found], 0, left, right});
        }
    }
    int unary(int depth) {
        skip();
        // Binds tighter than the binary operators: !n%2 means (!n)%2.
        if (eat('!')) return add({Op::Not, 0, unary(depth + 1)});
        if (eat('(')) {
            const int inner = expression(depth + 1);
            if (!eat(')')) throw std::string("a ')' is missing");
            return inner;
        }
        if (eat('n')) return add({Op::N});
        if (at_ < s_.size() && std::isdigit(static_cast<unsigned char>(s_[at_]))) {
            unsigned long v = 0;
            while (at_ < s_.size() && std::isdigit(static_cast<unsigned char>(s_[at_]))) {
                // Tested before the next digit is added, so the value stays at or below 1000000009
                // and fits even a 32-bit unsigned long.
                if (v > 100000000) throw std::string("a number too large");
                v = v * 10 + static_cast<unsigned long>(s_[at_++] - '0');
            }
            return add({Op::Number, v});
        }
        throw std::string(at_ < s_.size() ? "unexpected '" + std::string(1, s_[at_]) + "'"
                                          : "the expression ends early");
    }
    void skip() {
        while (at_ < s_.size() && std::isspace(static_cast<unsigned char>(s_[at_]))) ++at_;
    }
    bool eat(char c) {
        skip();
        if (at_ < s_.size() && s_[at_] == c) {
            ++at_;
            return true;
        }
        return false;
    }
    // Returns an index rather than a pointer, because the vector may move its nodes as it grows.
    int add(Node n) {
        nodes_.push_back(n);
        return static_cast<int>(nodes_.size()) - 1;
    }

    std::string_view s_;
    size_t at_ = 0;
    std::vector<Node>& nodes_;
};

// Starts with the English rule, so a catalogue without a plural header still works: 1 gives form
// 0, other counts form 1.
PluralRule::PluralRule() {
    std::string ignored;
    parse("nplurals=2; plural=(n != 1);", ignored);
}

bool PluralRule::parse(std::string_view header, std::string& error) {
    const size_t np = header.find("nplurals=");
    const size_t pl = header.find("plural=", np == std::string_view::npos ? 0 : np + 9);
    if (np == std::string_view::npos || pl == std::string_view::npos) {
        error = "no nplurals= and plural=";
        return false;
    }
    // strtoul stops at the first non-digit, so "3; p" gives 3; text without a number gives 0 and
    // is refused below.
    const unsigned long forms = std::strtoul(std::string(header.substr(np + 9, 4)).c_str(), nullptr, 10);
    if (forms < 1 || forms > 6) {
        error = "nplurals must be 1 to 6";
        return false;
    }
    std::string_view expr = header.substr(pl + 7);
    if (const size_t nl = expr.find('\n'); nl != std::string_view::npos) expr = expr.substr(0, nl);
    std::vector<Node> nodes;
    try {
        Parser p(expr, nodes);
        const int root = p.expression();
        p.end();
        // Stored only after end() has accepted the whole text, so a failed parse leaves the
        // earlier rule in force.
        nodes_ = std::move(nodes);
        root_ = root;
        forms_ = forms;
        return true;
    } catch (const std::string& why) {
        error = "plural=" + std::string(expr) + ": " + why;
        return false;
    }
}

unsigned long PluralRule::eval(int i, unsigned long n) const {
    const Node& x = nodes_[static_cast<size_t>(i)];
    // The operands are lambdas so that &&, || and ?: evaluate only the side they need, as in C.
    auto a = [&] { return eval(x.a, n); };
    auto b = [&] { return eval(x.b, n); };
    switch (x.op) {
        case Op::Number: return x.value;
        case Op::N: return n;
        case Op::Not: return a() == 0;
        case Op::Mul: return a() * b();
        case Op::Div: {
            const unsigned long d = b();
            // A zero divisor gives 0, since dividing by it would be undefined.
            return d == 0 ? 0 : a() / d;
        }
        case Op::Mod: {
            const unsigned long d = b();
            return d == 0 ? 0 : a() % d;
        }
        case Op::Add: return a() + b();
        // Unsigned, so 1 - 2 wraps to the largest value; formFor turns such a final result into
        // form 0.
        case Op::Sub: return a() - b();
        case Op::Lt: return a() < b();
        case Op::Gt: return a() > b();
        case Op::Le: return a() <= b();
        case Op::Ge: return a() >= b();
        case Op::Eq: return a() == b();
        case Op::Ne: return a() != b();
        case Op::And: return a() != 0 && b() != 0;
        case Op::Or: return a() != 0 || b() != 0;
        case Op::Choose: return a() != 0 ? b() : eval(x.c, n);
    }
    return 0;
}

unsigned long PluralRule::formFor(unsigned long n) const {
    const unsigned long f = root_ < 0 ? (n != 1) : eval(root_, n);
    // A result outside the declared forms falls back to the first: with two forms, 2 becomes 0.
    return f < forms_ ? f : 0;
}

}  // namespace lh
