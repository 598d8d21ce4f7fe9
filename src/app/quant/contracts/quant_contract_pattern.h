#pragma once

#include <QRegularExpression>
#include <QString>
#include <QStringView>

#include <bitset>
#include <vector>

namespace tavrin {

// A string pattern of the contract schemas, compiled once. The answer is
// whether the first match of the pattern in a text (a search, as
// QRegularExpression finds it) starts at the first character and ends at
// the last: "a|ab" does not accept "ab", "^ab$" does not accept "ab\n".
//
// The plain patterns the contracts use (ASCII literals, classes of ASCII
// ranges, groups, alternatives, greedy ? * + {m,n}, ^ and $) run on a small
// backtracking program that tries the branches in the order the regular
// expression engine does, so it finds the same first match without an
// engine call per value. Any other pattern, and a text that would take the
// program too many steps, goes to the compiled QRegularExpression.
class QuantContractPattern {
public:
    explicit QuantContractPattern(const QString &source);

    bool isValid() const { return program_.empty() ? expression_.isValid() : true; }
    // Whether the plain program runs (false: QRegularExpression does).
    bool isCompiled() const { return !program_.empty(); }

    bool matchesWhole(QStringView text) const;

private:
    // Run: a greedy repeat of one character or class, taken in one step
    // and given back one character at a time on backtracking, in the
    // order the expanded repeat would try.
    enum class Op : quint8 { Char, Class, Split, Jump, Begin, End, Match, Run };
    struct Instruction {
        Op op;
        char16_t unit = 0; // Char
        int a = 0;         // Class and Run: the set; Split and Jump: relative target (Split: preferred)
        int b = 0;         // Split: relative target of the other branch
        int low = 0;       // Run: the fewest repeats
        int high = 0;      // Run: the most, -1 for no bound
    };
    using Code = std::vector<Instruction>;
    class Parser;

    // 1: the whole text, 0: not, -1: out of steps.
    int run(QStringView text) const;
    bool matchesByExpression(QStringView text) const;

    std::vector<Instruction> program_;
    std::vector<std::bitset<128>> classes_;
    QRegularExpression expression_;
};

} // namespace tavrin
