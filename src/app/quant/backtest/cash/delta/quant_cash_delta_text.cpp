#include "app/quant/backtest/cash/delta/quant_cash_delta_text.h"

#include "app/quant/backtest/cash/book/quant_cash_keys.h"
#include "app/quant/backtest/cash/book/quant_cash_state_fields.h"
#include "app/quant/backtest/cash/delta/quant_cash_state_delta.h"
#include "app/quant/persistence/quant_encoding.h"

#include <algorithm>
#include <array>

namespace tavrin {

namespace {

using K = QuantCashKeys;
using W = QuantCashWords;
using Field = QuantCashStateFields::Field;

// The members of next that differ from previous's, when the two states
// hold the same keys in the same order and neither history differs: the
// delta then sets exactly these and removes nothing. Sorted by key (the
// state's keys are ASCII, so by byte).
struct SetMembers {
    std::array<const JsonMember *, QuantCashStateFields::count> members{};
    int count = 0;
};

bool setMembersOfMove(const JsonObject &previous, const JsonObject &next, SetMembers &out)
{
    if (previous.size() != next.size())
        return false;
    std::uint32_t seen = 0;
    auto before = previous.begin();
    for (const JsonMember &member : next) {
        const JsonMember &old = *before++;
        if (!quantCashSameText(old.key, member.key))
            return false;
        if (old.value == member.value)
            continue;
        // Only the state's own fields, each once: a key the format does
        // not know or a key given twice is left to the general writer.
        const int field = QuantCashStateFields::fieldOf(member.key, 0);
        if (field < 0 || field == Field::orders || field == Field::fills || ((seen >> field) & 1u))
            return false;
        seen |= 1u << field;
        out.members[std::size_t(out.count++)] = &member;
    }
    std::sort(out.members.begin(), out.members.begin() + out.count,
              [](const JsonMember *a, const JsonMember *b) { return a->key < b->key; });
    return true;
}

void appendKey(QByteArray &out, const QString &key)
{
    // A state field's key: printable ASCII without quote or backslash.
    out.append('"');
    for (const QChar c : key)
        out.append(char(c.unicode()));
    out.append("\":", 2);
}

} // namespace

void quantAppendCashDeltaText(QByteArray &out, const JsonObject &previous, const JsonObject &next)
{
    SetMembers set;
    if (!setMembersOfMove(previous, next, set)) {
        quantAppendCanonicalUtf8(out, quantCashDelta(previous, next));
        return;
    }
    static const QByteArray formatText = quantCanonicalUtf8(JsonValue(W::deltaFormat));
    const qsizetype start = out.size();
    try {
        out.append(R"({"delta":{"base_revision":)");
        quantAppendCanonicalUtf8(out, previous.value(K::revision));
        out.append(R"(,"histories":{},"remove":[],"set":{)");
        for (int i = 0; i < set.count; ++i) {
            if (i > 0)
                out.append(',');
            appendKey(out, set.members[std::size_t(i)]->key);
            quantAppendCanonicalUtf8(out, set.members[std::size_t(i)]->value);
        }
        out.append(R"(}},"format":)");
        out.append(formatText);
        out.append(R"(,"revision":)");
        quantAppendCanonicalUtf8(out, next.value(K::revision));
        out.append('}');
    } catch (...) {
        out.truncate(start);
        throw;
    }
}

} // namespace tavrin
