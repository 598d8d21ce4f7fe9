/*
 * Turns a pattern into a vector of instructions with relative jumps and runs it against a text,
 * with QRegularExpression behind it for the rest. The constructor hands the source to Parser,
 * where alternatives(), sequence(), atom() and quantified() call one another and return fragments
 * that the caller splices into its own code. A std::nullopt at one level ends the whole parse and
 * leaves program_ empty, which is what matchesWhole() reads to choose the engine. run() keeps its
 * state in locals and only reads program_ and classes_, so matching changes neither.
 */
#include "app/quant/contracts/quant_contract_pattern.h"

#include <algorithm>
#include <optional>

namespace tavrin {

namespace {

constexpr int kMaxRepeat = 1000;
constexpr std::size_t kMaxProgram = 20000;
// Bounds the time of nested repeats: "(a+)+b" on a long row of "a" has exponentially many ways to
// divide the row. Past the bound run() answers -1 and the engine decides, so the bound affects
// speed, not the answer.
constexpr qint64 kMaxSteps = 100000;

// ASCII marks other than letters, digits and the space. After a backslash these stand for
// themselves, while a letter or digit there ("\d", "\1") has a meaning of its own and must go to
// the engine.
bool isPunctuation(char16_t c)
{
    return c > 0x20 && c < 0x7F && !(c >= u'0' && c <= u'9') && !(c >= u'A' && c <= u'Z') && !(c >= u'a' && c <= u'z');
}

bool isPlainLiteral(char16_t c)
{
    if (c < 0x20 || c >= 0x7F)
        return false;
    // The loop also visits the literal's closing NUL, which cannot equal c because control
    // characters were turned away above.
    for (char16_t meta : u"\\^$.|?*+()[]{}") {
        if (c == meta)
            return false;
    }
    return true;
}

} // namespace

// Recursive descent over the pattern; nothing when the pattern uses
// anything outside the plain subset (the expression engine then decides).
class QuantContractPattern::Parser {
public:
    Parser(QStringView source, std::vector<std::bitset<128>> &classes) : s_(source), classes_(classes) {}

    std::optional<Code> program()
    {
        std::optional<Fragment> whole = alternatives();
        // sequence() stops at ")" and only a group in atom() consumes it, so "a)" comes back here
        // with input left over and is refused.
        if (!whole || i_ != s_.size())
            return std::nullopt;
        // Even the empty pattern gets this instruction, so a parsed program is never empty and an
        // empty program_ can only mean that the parse gave up.
        whole->code.push_back({Op::Match});
        return std::move(whole->code);
    }

private:
    struct Fragment {
        // Jump targets in here are relative, so the code can be appended at any position, and
        // several times, without adjustment.
        Code code;
        // Whether the fragment may match without consuming a character. It starts true because an
        // empty sequence does.
        bool nullable = true;
        // Set by atom() for a bare "^" or "$". sequence() does not pass it on, but "(^)*" is still
        // refused because its fragment stays nullable.
        bool assertion = false;
    };

    bool atEnd() const { return i_ >= s_.size(); }
    // Gives NUL past the end. No literal, escape or class member accepts NUL, so a pattern that is
    // cut short fails to parse instead of reading beyond the view.
    char16_t peek(qsizetype ahead = 0) const { return i_ + ahead < s_.size() ? s_[i_ + ahead].unicode() : u'\0'; }

    static void append(Code &to, const Code &from) { to.insert(to.end(), from.begin(), from.end()); }

    std::optional<Fragment> alternatives()
    {
        std::vector<Fragment> branches;
        while (true) {
            std::optional<Fragment> branch = sequence();
            if (!branch)
                return std::nullopt;
            branches.push_back(std::move(*branch));
            if (atEnd() || peek() != u'|')
                break;
            ++i_;
        }
        if (branches.size() == 1)
            return std::move(branches.front());
        Fragment result;
        result.nullable = false;
        std::vector<std::size_t> jumps;
        for (std::size_t k = 0; k < branches.size(); ++k) {
            const Fragment &branch = branches[k];
            result.nullable = result.nullable || branch.nullable;
            if (k + 1 < branches.size()) {
                // The other branch starts after this Split, the branch's code and its Jump, hence
                // size + 2. "a|b" becomes 0 Split(1, 3), 1 Char a, 2 Jump(2), 3 Char b, so the
                // Split reaches "b" at 0 + 3 and the Jump leaves at 2 + 2 = 4.
                result.code.push_back({Op::Split, 0, 1, int(branch.code.size()) + 2});
                append(result.code, branch.code);
                jumps.push_back(result.code.size());
                result.code.push_back({Op::Jump});
            } else {
                append(result.code, branch.code);
            }
        }
        // The end is known only once the last branch is in place, so the Jumps get their distances
        // here.
        for (std::size_t at : jumps)
            result.code[at].a = int(result.code.size() - at);
        return result;
    }

    std::optional<Fragment> sequence()
    {
        Fragment result;
        while (!atEnd() && peek() != u'|' && peek() != u')') {
            std::optional<Fragment> item = atom();
            if (!item)
                return std::nullopt;
            item = quantified(std::move(*item));
            if (!item || result.code.size() + item->code.size() > kMaxProgram)
                return std::nullopt;
            append(result.code, item->code);
            result.nullable = result.nullable && item->nullable;
        }
        return result;
    }

    std::optional<Fragment> atom()
    {
        const char16_t c = peek();
        ++i_;
        Fragment result;
        switch (c) {
        case u'(': {
            // Plain and "(?:" groups yield the same code, since matchesWhole() reports no
            // captures. Other "(?" forms, such as lookaheads, change the matching and are refused.
            if (peek() == u'?') {
                if (peek(1) != u':')
                    return std::nullopt;
                i_ += 2;
            }
            std::optional<Fragment> inner = alternatives();
            if (!inner || peek() != u')')
                return std::nullopt;
            ++i_;
            return inner;
        }
        case u'[':
            return characterClass();
        case u'^':
            result.code.push_back({Op::Begin});
            result.assertion = true;
            return result;
        case u'$':
            result.code.push_back({Op::End});
            result.assertion = true;
            return result;
        case u'\\':
            if (!isPunctuation(peek()))
                return std::nullopt;
            result.code.push_back({Op::Char, peek()});
            ++i_;
            result.nullable = false;
            return result;
        default:
            if (!isPlainLiteral(c))
                return std::nullopt;
            result.code.push_back({Op::Char, c});
            result.nullable = false;
            return result;
        }
    }

    // One member of a class: a plain ASCII character or an escaped
    // punctuation mark.
    std::optional<char16_t> classMember()
    {
        char16_t c = peek();
        ++i_;
        if (c == u'\\') {
            c = peek();
            ++i_;
            return isPunctuation(c) ? std::optional<char16_t>(c) : std::nullopt;
        }
        // An unescaped "[" could open a POSIX class such as "[:alpha:]", so it is left to the
        // engine.
        if (c < 0x20 || c >= 0x7F || c == u'[')
            return std::nullopt;
        return c;
    }

    std::optional<Fragment> characterClass()
    {
        if (peek() == u'^' || peek() == u']')
            return std::nullopt;
        std::bitset<128> set;
        bool first = true;
        while (!atEnd() && peek() != u']') {
            const bool dash = peek() == u'-';
            // An unescaped dash counts as a character only in first or last place, as in "[-a]" or
            // "[a-]". One that follows a finished range, as in "[a-z-9]", is refused.
            if (dash && !first && peek(1) != u']')
                return std::nullopt;
            const std::optional<char16_t> low = classMember();
            if (!low)
                return std::nullopt;
            char16_t high = *low;
            if (!dash && peek() == u'-' && peek(1) != u']' && i_ + 1 < s_.size()) {
                ++i_;
                if (peek() == u'\\')
                    return std::nullopt;
                const std::optional<char16_t> end = classMember();
                if (!end || *end < *low)
                    return std::nullopt;
                high = *end;
            }
            // Both ends are below 0x7F, so the index stays inside the 128 bits and u cannot wrap
            // round.
            for (char16_t u = *low; u <= high; ++u)
                set.set(u);
            first = false;
        }
        if (atEnd() || first)
            return std::nullopt;
        ++i_; // ']'
        classes_.push_back(set);
        Fragment result;
        result.code.push_back({Op::Class, 0, int(classes_.size() - 1)});
        result.nullable = false;
        return result;
    }

    std::optional<int> count()
    {
        int value = 0;
        bool any = false;
        while (peek() >= u'0' && peek() <= u'9') {
            value = value * 10 + (peek() - u'0');
            // Tested after each digit, so value never exceeds 10 * 1000 + 9 and a long row of
            // digits cannot overflow the int.
            if (value > kMaxRepeat)
                return std::nullopt;
            any = true;
            ++i_;
        }
        return any ? std::optional<int>(value) : std::nullopt;
    }

    // A greedy quantifier after an atom, if any. Quantified assertions and
    // bodies that may match nothing are left to the expression engine.
    std::optional<Fragment> quantified(Fragment x)
    {
        int low = 1;
        int high = 1; // -1: unbounded
        switch (peek()) {
        case u'*':
            low = 0, high = -1, ++i_;
            break;
        case u'+':
            low = 1, high = -1, ++i_;
            break;
        case u'?':
            low = 0, high = 1, ++i_;
            break;
        case u'{': {
            ++i_;
            const std::optional<int> m = count();
            if (!m)
                return std::nullopt;
            low = high = *m;
            if (peek() == u',') {
                ++i_;
                if (peek() == u'}') {
                    high = -1;
                } else {
                    const std::optional<int> n = count();
                    if (!n || *n < *m)
                        return std::nullopt;
                    high = *n;
                }
            }
            if (peek() != u'}')
                return std::nullopt;
            ++i_;
            break;
        }
        default:
            return x;
        }
        // A body that matches nothing would let the loop built below jump back without advancing,
        // as in "(a?)*".
        if (x.nullable || x.assertion)
            return std::nullopt;
        const char16_t next = peek();
        if (next == u'*' || next == u'+' || next == u'?' || next == u'{')
            return std::nullopt; // lazy, possessive or stacked
        // A single character or class becomes one Run. A Char first gets a one-member set, because
        // run() tests repeats against classes_. A body that is itself a Run, as in "(a+){2}",
        // takes the general path below.
        if (x.code.size() == 1 && (x.code[0].op == Op::Class || x.code[0].op == Op::Char)) {
            int set = x.code[0].a;
            if (x.code[0].op == Op::Char) {
                classes_.emplace_back().set(x.code[0].unit);
                set = int(classes_.size() - 1);
            }
            Fragment run;
            run.nullable = low == 0;
            run.code.push_back({Op::Run, 0, set, 0, low, high});
            return run;
        }
        const int size = int(x.code.size());
        // An upper bound on the expanded size, taken before anything is copied. In
        // "((ab){1000}){10}" the inner group has 2000 instructions, so the outer one counts 2001 *
        // 10 + 1 = 20011 and is refused.
        const std::size_t total =
            std::size_t(size + 1) * std::size_t(high < 0 ? low + 1 : high) + 1;
        if (total > kMaxProgram)
            return std::nullopt;
        Fragment result;
        result.nullable = low == 0;
        for (int k = 0; k < low; ++k)
            append(result.code, x.code);
        if (high < 0) {
            // Split, body and a Jump back to the Split. For "(ab)+" the mandatory copy is 0-1, the
            // Split at 2 leaves to 2 + 4 = 6, and the Jump at 5 returns to 5 - 3 = 2.
            result.code.push_back({Op::Split, 0, 1, size + 2});
            append(result.code, x.code);
            result.code.push_back({Op::Jump, 0, -(size + 1)});
        } else {
            const int optional = high - low;
            for (int k = 0; k < optional; ++k) {
                // Each optional copy may leave for the common end, so the distance shrinks by one
                // block of size + 1 each time. "(ab){2,4}" has its Splits at 4 and 7, with
                // distances 6 and 3, both reaching 10.
                result.code.push_back({Op::Split, 0, 1, (optional - k) * (size + 1)});
                append(result.code, x.code);
            }
        }
        return result;
    }

    QStringView s_;
    qsizetype i_ = 0;
    std::vector<std::bitset<128>> &classes_;
};

QuantContractPattern::QuantContractPattern(const QString &source) : expression_(source)
{
    std::optional<Code> program = Parser(source, classes_).program();
    if (program) {
        program_ = std::move(*program);
    } else {
        // A parse that fails late may already have added sets for the part it had read.
        classes_.clear();
        // Compiled (and JIT-compiled) here, so that matching from any
        // thread only reads the compiled expression.
        expression_.optimize();
    }
}

bool QuantContractPattern::matchesWhole(QStringView text) const
{
    if (program_.empty())
        return matchesByExpression(text);
    const int answer = run(text);
    return answer < 0 ? matchesByExpression(text) : answer == 1;
}

bool QuantContractPattern::matchesByExpression(QStringView text) const
{
    const QRegularExpressionMatch match = expression_.match(text);
    // The engine searches the whole text, so its first match may lie anywhere and both ends must
    // be compared.
    return match.hasMatch() && match.capturedStart() == 0 && match.capturedEnd() == text.size();
}

// Depth first in the engine's order: the preferred branch of a split
// first, the other one when it fails. Only a match that starts at the
// first character can be the first match that covers the text.
int QuantContractPattern::run(QStringView text) const
{
    const qsizetype n = text.size();
    // The branches not yet taken: on the stack while few (the contract
    // patterns keep one or two pending), on the heap beyond.
    struct Pending {
        int pc;
        qsizetype pos;
        qsizetype repeats; // -1, or a Run at pc from pos to go on with this many repeats
    };
    constexpr std::size_t kInline = 64;
    Pending inlinePending[kInline];
    std::vector<Pending> morePending;
    std::size_t pendingCount = 0;
    // The first 64 entries live inline and those above in morePending. The pop below applies the
    // same test after its decrement, which keeps both parts in step as one stack.
    const auto push = [&](const Pending &pending) {
        if (pendingCount < kInline)
            inlinePending[pendingCount] = pending;
        else
            morePending.push_back(pending);
        ++pendingCount;
    };
    int pc = 0;
    qsizetype pos = 0;
    qint64 steps = 0;
    while (true) {
        if (++steps > kMaxSteps)
            return -1;
        const Instruction &in = program_[std::size_t(pc)];
        bool ok = true;
        switch (in.op) {
        case Op::Char:
            // pc and pos advance even on failure. That is harmless, because a failed step either
            // ends the run or takes both from a pending branch.
            ok = pos < n && text[pos].unicode() == in.unit;
            ++pc, ++pos;
            break;
        case Op::Class: {
            const char16_t u = pos < n ? text[pos].unicode() : u'\0';
            // The u < 128 test must come first, as std::bitset::test throws for an index out of
            // range.
            ok = pos < n && u < 128 && classes_[std::size_t(in.a)].test(u);
            ++pc, ++pos;
            break;
        }
        case Op::Split:
            push({pc + in.b, pos, -1});
            pc += in.a;
            break;
        case Op::Jump:
            pc += in.a;
            break;
        case Op::Begin:
            ok = pos == 0;
            ++pc;
            break;
        case Op::End:
            // As in the engine, "$" also holds before a final newline. "^ab$" on "ab\n" thus gets
            // to Match at position 2 of 3 and is turned down there.
            ok = pos == n || (pos == n - 1 && text[pos] == u'\n');
            ++pc;
            break;
        case Op::Match:
            // The first match found is final, so pending branches are dropped even when it ends
            // too early.
            return pos == n ? 1 : 0;
        case Op::Run: {
            const std::bitset<128> &set = classes_[std::size_t(in.a)];
            const qsizetype limit = in.high < 0 ? n - pos : std::min<qsizetype>(in.high, n - pos);
            qsizetype taken = 0;
            while (taken < limit) {
                const char16_t u = text[pos + taken].unicode();
                if (u >= 128 || !set.test(u))
                    break;
                ++taken;
            }
            steps += taken; // a long run weighs like the steps it replaces
            ok = taken >= in.low;
            // Nothing is pushed at the minimum, since giving back one more would break the
            // repeat's lower bound.
            if (ok && taken > in.low)
                push({pc, pos, taken - 1});
            pos += taken;
            ++pc;
            break;
        }
        }
        if (!ok) {
            if (pendingCount == 0)
                return 0;
            --pendingCount;
            Pending next;
            if (pendingCount < kInline) {
                next = inlinePending[pendingCount];
            } else {
                next = morePending.back();
                morePending.pop_back();
            }
            pc = next.pc;
            pos = next.pos;
            // "[0-9]+0" on "100" first takes 3 digits and leaves 2 pending. The literal then fails
            // at the end, so the run resumes with 2 repeats, pushes 1 for later, and "0" matches
            // at position 2.
            if (next.repeats >= 0) {
                // The run at pc gives back one more character.
                if (next.repeats > program_[std::size_t(pc)].low)
                    push({pc, pos, next.repeats - 1});
                pos += next.repeats;
                ++pc;
            }
        }
    }
}

} // namespace tavrin
