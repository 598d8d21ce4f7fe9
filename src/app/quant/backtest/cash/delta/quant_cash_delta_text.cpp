#include "app/quant/backtest/cash/delta/quant_cash_delta_text.h"

#include "app/quant/backtest/cash/book/quant_cash_book.h"
#include "app/quant/backtest/cash/book/quant_cash_keys.h"
#include "app/quant/backtest/cash/book/quant_cash_state_fields.h"
#include "app/quant/backtest/cash/delta/quant_cash_state_delta.h"
#include "app/quant/persistence/quant_encoding.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstring>

namespace tavrin {

namespace {

using K = QuantCashKeys;
using W = QuantCashWords;
using Field = QuantCashStateFields::Field;

// The members of next that differ from previous's, by field, when the two
// states hold the same keys in the same order and neither history
// differs: the delta then sets exactly these and removes nothing.
struct SetMember {
    const JsonMember *member;
    int field;
};
struct SetMembers {
    std::array<SetMember, QuantCashStateFields::count> members{};
    int count = 0;
};

bool setMembersOfMove(const JsonObject &previous, const JsonObject &next, SetMembers &out)
{
    if (previous.size() != next.size())
        return false;
    std::uint32_t seen = 0;
    auto before = previous.begin();
    int hint = 0;
    for (const JsonMember &member : next) {
        const JsonMember &old = *before++;
        if (!quantCashSameText(old.key, member.key))
            return false;
        if (old.value == member.value)
            continue;
        // Only the state's own fields, each once: a key the format does
        // not know or a key given twice is left to the general writer.
        const int field = QuantCashStateFields::fieldOf(member.key, hint);
        if (field < 0 || field == Field::orders || field == Field::fills || ((seen >> field) & 1u))
            return false;
        seen |= 1u << field;
        hint = field + 1;
        out.members[std::size_t(out.count++)] = {&member, field};
    }
    // The canonical order of the keys; the state's keys are ASCII, so a
    // comparison of code units is one of code points.
    std::sort(out.members.begin(), out.members.begin() + out.count,
              [](const SetMember &a, const SetMember &b) { return a.member->key < b.member->key; });
    return true;
}

// The room for n more bytes at the end of out.
char *grown(QByteArray &out, qsizetype n)
{
    const qsizetype size = out.size();
    out.resize(size + n);
    return out.data() + size;
}

// Writes the units quoted at p when every one is printable ASCII that the
// canonical writer leaves unescaped; the end of what it wrote, or nullptr.
template <typename Unit>
char *quotedPlainText(char *p, const Unit *units, qsizetype size)
{
    *p++ = '"';
    for (qsizetype i = 0; i < size; ++i) {
        const auto c = static_cast<std::make_unsigned_t<Unit>>(units[i]);
        if (c < 0x20 || c > 0x7e || c == '"' || c == '\\')
            return nullptr;
        *p++ = char(c);
    }
    *p++ = '"';
    return p;
}

// The canonical writers of the values a bar's move sets, each the canonical
// writer's bytes for its value: texts of plain ASCII, integers, booleans
// and a bar's map are written here; anything else (and anything the
// canonical writer refuses) is left to it.
void appendValueText(QByteArray &out, const JsonValue &value);

void appendStringText(QByteArray &out, const JsonValue &value)
{
    const qsizetype start = out.size();
    char *end = nullptr;
    if (const std::optional<QByteArrayView> bytes = value.textBytes()) {
        end = quotedPlainText(grown(out, bytes->size() + 2), bytes->data(), bytes->size());
    } else {
        const QString &text = value.asString();
        end = quotedPlainText(grown(out, text.size() + 2), reinterpret_cast<const char16_t *>(text.constData()),
                              text.size());
    }
    if (end)
        return;
    out.truncate(start);
    quantAppendCanonicalUtf8(out, value);
}

void appendIntegerText(QByteArray &out, const JsonValue &value)
{
    constexpr qint64 kMaxInteroperable = 9007199254740991; // 2^53 - 1
    const std::optional<qint64> n = value.asNumber().toInt64();
    if (!n || *n > kMaxInteroperable || *n < -kMaxInteroperable)
        return quantAppendCanonicalUtf8(out, value); // refuses it
    char digits[24];
    out.append(digits, std::to_chars(digits, digits + sizeof(digits), *n).ptr - digits);
}

// A bar's map: exactly the contract's nine keys, written in their
// canonical order. Any other map is left to the canonical writer.
void appendMapText(QByteArray &out, const JsonObject &map)
{
    static const QString *const keys[] = {&K::close,     &K::closeTime, &K::high,     &K::instrumentId, &K::isWarmup,
                                          &K::low,       &K::open,      &K::openTime, &K::timeframe};
    static const std::array<QByteArray, 9> written = [] {
        std::array<QByteArray, 9> texts;
        for (std::size_t i = 0; i < texts.size(); ++i)
            texts[i] = (i == 0 ? "{\"" : ",\"") + keys[i]->toLatin1() + "\":";
        return texts;
    }();
    constexpr int kCount = int(std::size(keys));
    const JsonValue *found[kCount];
    if (map.size() != kCount)
        return quantAppendCanonicalUtf8(out, map);
    quantCashFindMembers(map, keys, kCount, found);
    if (std::find(found, found + kCount, nullptr) != found + kCount)
        return quantAppendCanonicalUtf8(out, map);
    for (int i = 0; i < kCount; ++i) {
        const QByteArray &key = written[std::size_t(i)];
        std::memcpy(grown(out, key.size()), key.constData(), std::size_t(key.size()));
        appendValueText(out, *found[i]);
    }
    *grown(out, 1) = '}';
}

void appendValueText(QByteArray &out, const JsonValue &value)
{
    switch (value.type()) {
    case JsonValue::Type::String:
        return appendStringText(out, value);
    case JsonValue::Type::Bool:
        if (value.asBool())
            out.append("true", 4);
        else
            out.append("false", 5);
        return;
    case JsonValue::Type::Number:
        if (value.asNumber().isInteger())
            return appendIntegerText(out, value);
        break;
    case JsonValue::Type::Object:
        return appendMapText(out, value.asObject());
    default:
        break;
    }
    quantAppendCanonicalUtf8(out, value);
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
    static const std::array<QByteArray, QuantCashStateFields::count> keyTexts = [] {
        std::array<QByteArray, QuantCashStateFields::count> texts;
        for (int field = 0; field < QuantCashStateFields::count; ++field)
            texts[std::size_t(field)] = quantCanonicalUtf8(QuantCashStateFields::key(Field(field))) + ':';
        return texts;
    }();
    const qsizetype start = out.size();
    try {
        out.append(R"({"delta":{"base_revision":)");
        appendValueText(out, previous.value(K::revision));
        out.append(R"(,"histories":{},"remove":[],"set":{)");
        for (int i = 0; i < set.count; ++i) {
            const SetMember &member = set.members[std::size_t(i)];
            if (i > 0)
                out.append(',');
            out.append(keyTexts[std::size_t(member.field)]);
            appendValueText(out, member.member->value);
        }
        out.append(R"(}},"format":)");
        out.append(formatText);
        out.append(R"(,"revision":)");
        appendValueText(out, next.value(K::revision));
        out.append('}');
    } catch (...) {
        out.truncate(start);
        throw;
    }
}

void quantAppendCashCheckpointText(QByteArray &out, const QuantCashBook &book)
{
    // The checkpoint's keys in canonical order: checkpoint, format, revision.
    static const QByteArray formatText = quantCanonicalUtf8(JsonValue(W::deltaFormat));
    const QuantCashStateText text = book.stateText();
    // Room for the checkpoint's own members and what a journal line adds
    // after it, so that the long text is not moved again.
    qsizetype bytes = 256;
    for (const QByteArray &piece : text.pieces)
        bytes += piece.size();
    const qsizetype start = out.size();
    try {
        out.reserve(start + bytes);
        out.append(R"({"checkpoint":)");
        for (const QByteArray &piece : text.pieces)
            out.append(piece);
        out.append(R"(,"format":)");
        out.append(formatText);
        out.append(R"(,"revision":)");
        appendValueText(out, book.state().value(K::revision));
        out.append('}');
    } catch (...) {
        out.truncate(start);
        throw;
    }
}

} // namespace tavrin
