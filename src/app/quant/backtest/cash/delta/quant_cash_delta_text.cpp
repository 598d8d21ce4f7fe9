#include "app/quant/backtest/cash/delta/quant_cash_delta_text.h"

#include "app/quant/backtest/cash/book/quant_cash_book.h"
#include "app/quant/backtest/cash/book/quant_cash_keys.h"
#include "app/quant/backtest/cash/book/quant_cash_state_fields.h"
#include "app/quant/backtest/cash/book/quant_cash_state_head.h"
#include "app/quant/backtest/cash/book/quant_cash_written_bar.h"
#include "app/quant/backtest/cash/delta/quant_cash_state_delta.h"
#include "app/quant/contracts/quant_timestamp.h"
#include "app/quant/persistence/quant_encoding.h"
#include "app/quant/persistence/quant_interoperable_integer.h"
#include "app/quant/persistence/quant_plain_text_run.h"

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

// bytes appended to out (without the length count and the general
// insertion QByteArray::append goes through).
void putBytes(QByteArray &out, QByteArrayView bytes)
{
    std::memcpy(grown(out, bytes.size()), bytes.data(), std::size_t(bytes.size()));
}

// Writes the units quoted at p when every one is printable ASCII that the
// canonical writer leaves unescaped; the end of what it wrote, or nullptr.
char *quotedPlainText(char *p, const char *units, qsizetype size)
{
    if (quantPlainTextRunEnd(units, units + size) != units + size)
        return nullptr;
    *p++ = '"';
    std::memcpy(p, units, std::size_t(size));
    p += size;
    *p++ = '"';
    return p;
}

char *quotedPlainText(char *p, const char16_t *units, qsizetype size)
{
    *p++ = '"';
    if (!quantWritePlainText(p, units, size))
        return nullptr;
    p += size;
    *p++ = '"';
    return p;
}

// The canonical writers of the values a bar's move sets, each the canonical
// writer's bytes for its value: texts of plain ASCII, integers, booleans
// and a bar's map are written here; anything else (and anything the
// canonical writer refuses) is left to it.
void appendValueText(QByteArray &out, const JsonValue &value);

// The units of a plain text (printable ASCII that the canonical writer
// leaves unescaped) quoted at p; the end of what was written, or nullptr
// for any other text.
char *plainTextAt(char *p, const JsonValue &value)
{
    if (const std::optional<QByteArrayView> bytes = value.textBytes())
        return quotedPlainText(p, bytes->data(), bytes->size());
    const QString &text = value.asString();
    return quotedPlainText(p, reinterpret_cast<const char16_t *>(text.constData()), text.size());
}

qsizetype plainTextUnits(const JsonValue &value)
{
    if (const std::optional<QByteArrayView> bytes = value.textBytes())
        return bytes->size();
    return value.asString().size();
}

void appendStringText(QByteArray &out, const JsonValue &value)
{
    const qsizetype start = out.size();
    if (plainTextAt(grown(out, plainTextUnits(value) + 2), value))
        return;
    out.truncate(start);
    quantAppendCanonicalUtf8(out, value);
}

void appendIntegerText(QByteArray &out, const JsonValue &value)
{
    constexpr qint64 kMaxInteroperable = kMaxInteroperableInteger;
    const std::optional<qint64> n = value.asNumber().toInt64();
    if (!n || *n > kMaxInteroperable || *n < -kMaxInteroperable)
        return quantAppendCanonicalUtf8(out, value); // refuses it
    char digits[24];
    putBytes(out, QByteArrayView(digits, std::to_chars(digits, digits + sizeof(digits), *n).ptr - digits));
}

// The keys of a bar's map in canonical order.
constexpr std::size_t kDeltaBarKeys = 9;
const QString *const *barKeys()
{
    static const QString *const keys[kDeltaBarKeys] = {&K::close,    &K::closeTime, &K::high,     &K::instrumentId,
                                                  &K::isWarmup, &K::low,       &K::open,     &K::openTime,
                                                  &K::timeframe};
    return keys;
}

// The bar keys in canonical order, each written with its quote, colon and
// the separator (or brace) before it.
const std::array<QByteArray, kDeltaBarKeys> &barKeyTexts()
{
    static const std::array<QByteArray, kDeltaBarKeys> written = [] {
        std::array<QByteArray, kDeltaBarKeys> texts;
        for (std::size_t i = 0; i < texts.size(); ++i)
            texts[i] = (i == 0 ? "{\"" : ",\"") + barKeys()[i]->toLatin1() + "\":";
        return texts;
    }();
    return written;
}

const QByteArray &barKeyText(std::size_t position)
{
    return barKeyTexts()[position];
}

void appendBarKey(QByteArray &out, std::size_t position)
{
    const QByteArray &key = barKeyText(position);
    std::memcpy(grown(out, key.size()), key.constData(), std::size_t(key.size()));
}

// A bar's map: exactly the contract's nine keys, written in their
// canonical order. Any other map is left to the canonical writer.
void appendMapText(QByteArray &out, const JsonObject &map)
{
    constexpr int kCount = int(kDeltaBarKeys);
    const JsonValue *found[kCount];
    if (map.size() != kCount)
        return quantAppendCanonicalUtf8(out, map);
    quantCashFindMembers(map, barKeys(), kCount, found);
    if (std::find(found, found + kCount, nullptr) != found + kCount)
        return quantAppendCanonicalUtf8(out, map);
    for (int i = 0; i < kCount; ++i) {
        appendBarKey(out, std::size_t(i));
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
            putBytes(out, "true");
        else
            putBytes(out, "false");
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

// A typed last bar's kept map, written in canonical order by position: its
// members are in toJson's order (instrument_id, timeframe, open_time,
// close_time, open, high, low, close, is_warmup). Its texts are written in
// one pass into room sized for them when each is plain and the warm-up
// flag a boolean (a kept map's prices and times always are); any other
// map is written member by member.
constexpr std::size_t kKeptWarmup = 8;
// toJson's positions in the canonical order of the keys.
constexpr std::size_t kKeptPositions[] = {7, 3, 5, 0, 8, 6, 4, 2, 1};

// The most bytes keptBarTextAt writes for map, or -1 when a member is
// not of the kinds it writes (a text, the warm-up flag a boolean).
qsizetype keptBarRoom(const JsonObject &map)
{
    static const qsizetype keysSize = [] {
        qsizetype size = 0;
        for (const QByteArray &key : barKeyTexts())
            size += key.size();
        return size;
    }();
    const JsonMember *members = &*map.begin();
    if (!members[kKeptWarmup].value.isBool())
        return -1;
    qsizetype room = keysSize + 1 + 5; // the closing brace and "false"
    for (std::size_t i = 0; i < kDeltaBarKeys; ++i) {
        const JsonValue &value = members[i].value;
        if (i == kKeptWarmup)
            continue;
        if (!value.isString())
            return -1;
        room += plainTextUnits(value) + 2;
    }
    return room;
}

// The kept map written at p, in room keptBarRoom gave; the end of what was
// written, or nullptr when a text is not plain.
char *keptBarTextAt(char *p, const JsonObject &map)
{
    const JsonMember *members = &*map.begin();
    const std::array<QByteArray, kDeltaBarKeys> &keys = barKeyTexts();
    for (std::size_t i = 0; p && i < kDeltaBarKeys; ++i) {
        const QByteArray &key = keys[i];
        std::memcpy(p, key.constData(), std::size_t(key.size()));
        p += key.size();
        const JsonValue &value = members[kKeptPositions[i]].value;
        if (kKeptPositions[i] == kKeptWarmup) {
            const bool warmup = value.asBool();
            std::memcpy(p, warmup ? "true" : "false", warmup ? 4 : 5);
            p += warmup ? 4 : 5;
        } else {
            p = plainTextAt(p, value);
        }
    }
    if (p)
        *p++ = '}';
    return p;
}

void appendKeptBarText(QByteArray &out, const JsonObject &map)
{
    if (const qsizetype room = keptBarRoom(map); room >= 0) {
        const qsizetype start = out.size();
        char *const begin = grown(out, room);
        if (char *const end = keptBarTextAt(begin, map)) {
            out.truncate(start + (end - begin));
            return;
        }
        out.truncate(start);
    }
    const JsonMember *members = &*map.begin();
    for (std::size_t i = 0; i < kDeltaBarKeys; ++i) {
        appendBarKey(out, i);
        appendValueText(out, members[kKeptPositions[i]].value);
    }
    *grown(out, 1) = '}';
}

void appendUtcSecondsText(QByteArray &out, qint64 micros)
{
    char16_t text[20];
    if (!QuantTimestamp::writeUtcSeconds(micros, text)) {
        putBytes(out, "\"\""); // toJson's empty text
        return;
    }
    char *p = grown(out, 22);
    *p++ = '"';
    for (int i = 0; i < 19; ++i)
        *p++ = char(text[i]);
    *p++ = 'Z';
    *p = '"';
}

void appendDecimalText(QByteArray &out, const QuantDecimal &value)
{
    const QString text = value.toString();
    char *p = grown(out, text.size() + 2);
    *p++ = '"';
    for (const QChar c : text)
        *p++ = char(c.unicode()); // digits, a sign and a point
    *p = '"';
}

void appendTypedBarText(QByteArray &out, const QuantCashWrittenBar &written)
{
    if (const JsonObject *map = written.writtenMap())
        return appendKeptBarText(out, *map);
    const QuantCashBar &bar = written.bar();
    appendBarKey(out, 0);
    appendDecimalText(out, bar.close);
    appendBarKey(out, 1);
    appendUtcSecondsText(out, bar.closeTime);
    appendBarKey(out, 2);
    appendDecimalText(out, bar.high);
    appendBarKey(out, 3);
    appendStringText(out, JsonValue(bar.instrumentId));
    appendBarKey(out, 4);
    if (bar.warmup)
        putBytes(out, "true");
    else
        putBytes(out, "false");
    appendBarKey(out, 5);
    appendDecimalText(out, bar.low);
    appendBarKey(out, 6);
    appendDecimalText(out, bar.open);
    appendBarKey(out, 7);
    appendUtcSecondsText(out, bar.openTime);
    appendBarKey(out, 8);
    appendStringText(out, JsonValue(bar.timeframe));
    *grown(out, 1) = '}';
}

// Whether the two heads' last bars are one value: a typed bar is its own
// value, two typed bars closing at different instants differ (their close
// texts do), and anything else is compared as maps.
bool sameLastBar(const QuantCashStateHead &previous, const QuantCashStateHead &next)
{
    const std::shared_ptr<const QuantCashWrittenBar> &a = previous.typedLastBar();
    const std::shared_ptr<const QuantCashWrittenBar> &b = next.typedLastBar();
    if (a && a == b)
        return true;
    if (a && b && a->bar().closeTime != b->bar().closeTime)
        return false;
    return previous.value(Field::lastBar) == next.value(Field::lastBar);
}

const QByteArray &deltaFormatText()
{
    static const QByteArray text = quantCanonicalUtf8(JsonValue(W::deltaFormat));
    return text;
}

// The value as a count the canonical writer writes as its digits (an
// integer from 0 to the interoperable maximum), else nothing.
std::optional<qint64> countOf(const JsonValue &value)
{
    const std::optional<qint64> n = value.isInteger() ? value.asNumber().toInt64() : std::nullopt;
    if (!n || *n < 0 || *n > kMaxInteroperableInteger)
        return std::nullopt;
    return n;
}

// The revision or the bar index of head as countOf gives it: the integer a
// stage held is that of its JSON value, so that value is not written.
std::optional<qint64> movedCountOf(const QuantCashStateHead &head, Field field)
{
    if (const std::optional<qint64> held = head.heldCount(field))
        return *held >= 0 && *held <= kMaxInteroperableInteger ? held : std::nullopt;
    return countOf(head.value(field));
}

// Whether the two heads hold one value of the revision or the bar index:
// two integers a stage held are compared as integers, anything else as
// JSON values.
bool sameCount(const QuantCashStateHead &previous, const QuantCashStateHead &next, Field field)
{
    const std::optional<qint64> a = previous.heldCount(field);
    const std::optional<qint64> b = a ? next.heldCount(field) : std::nullopt;
    if (a && b)
        return *a == *b;
    return previous.value(field) == next.value(field);
}

// A count's digits at p (at most 16 of them); the end of them.
char *countAt(char *p, qint64 count)
{
    char digits[16];
    char *q = digits + sizeof(digits);
    do {
        *--q = char('0' + count % 10);
        count /= 10;
    } while (count != 0);
    const std::size_t size = std::size_t(digits + sizeof(digits) - q);
    std::memcpy(p, q, size);
    return p + size;
}

char *bytesAt(char *p, QByteArrayView bytes)
{
    std::memcpy(p, bytes.data(), std::size_t(bytes.size()));
    return p + bytes.size();
}

// The whole text of a bar's move written in one room, when its counts are
// counts and its moved bar (if any) a kept map that keptBarRoom takes:
// the bytes the member-by-member writer below gives, without growing out
// piece by piece. False, with out as it was, for any other move.
bool appendPlainMoveText(QByteArray &out, const QuantCashStateHead &before, const QuantCashStateHead &after,
                         bool barIndexMoved, bool lastBarMoved, bool revisionMoved)
{
    static constexpr QByteArrayView head = R"({"delta":{"base_revision":)";
    static constexpr QByteArrayView middle = R"(,"histories":{},"remove":[],"set":{)";
    static constexpr QByteArrayView barIndexKey = R"("bar_index":)";
    static constexpr QByteArrayView lastBarKey = R"("last_bar":)";
    static constexpr QByteArrayView revisionKey = R"("revision":)";
    static constexpr QByteArrayView formatKey = R"(}},"format":)";
    static constexpr QByteArrayView tail = R"(,"revision":)";
    constexpr qsizetype kCountRoom = 16;
    const std::optional<qint64> base = movedCountOf(before, Field::revision);
    const std::optional<qint64> revision = movedCountOf(after, Field::revision);
    const std::optional<qint64> barIndex = barIndexMoved ? movedCountOf(after, Field::barIndex) : std::optional<qint64>(0);
    if (!base || !revision || !barIndex)
        return false;
    const JsonObject *bar = nullptr;
    qsizetype barRoom = 0;
    if (lastBarMoved) {
        const std::shared_ptr<const QuantCashWrittenBar> &typed = after.typedLastBar();
        bar = typed ? typed->writtenMap() : nullptr;
        barRoom = bar ? keptBarRoom(*bar) : -1;
        if (barRoom < 0)
            return false;
    }
    const QByteArray &format = deltaFormatText();
    const qsizetype room = head.size() + middle.size() + barIndexKey.size() + lastBarKey.size() + revisionKey.size()
                           + formatKey.size() + format.size() + tail.size() + 2 + 4 * kCountRoom + barRoom + 1;
    const qsizetype start = out.size();
    char *const begin = grown(out, room);
    char *p = countAt(bytesAt(begin, head), *base);
    p = bytesAt(p, middle);
    bool first = true;
    if (barIndexMoved) {
        p = countAt(bytesAt(p, barIndexKey), *barIndex);
        first = false;
    }
    if (lastBarMoved) {
        if (!first)
            *p++ = ',';
        p = keptBarTextAt(bytesAt(p, lastBarKey), *bar);
        if (!p) {
            out.truncate(start);
            return false;
        }
        first = false;
    }
    if (revisionMoved) {
        if (!first)
            *p++ = ',';
        p = countAt(bytesAt(p, revisionKey), *revision);
    }
    p = bytesAt(bytesAt(p, formatKey), format);
    p = countAt(bytesAt(p, tail), *revision);
    *p++ = '}';
    out.truncate(start + (p - begin));
    return true;
}

// Whether the two heads' maps hold the same keys, each a field of the state
// once, and the three a bar moves among them: a head that no map with
// other members is under (strayMembers) holds in its map exactly the
// fields it has, with their values.
bool holdSameFields(const QuantCashStateHead &previous, const QuantCashStateHead &next)
{
    if (previous.strayMembers() != 0 || next.strayMembers() != 0)
        return false;
    for (int field = 0; field < QuantCashStateFields::count; ++field) {
        if (previous.has(Field(field)) != next.has(Field(field)))
            return false;
    }
    return next.has(Field::revision) && next.has(Field::barIndex) && next.has(Field::lastBar);
}

// The state's fields in the canonical order of their keys (ASCII keys, so
// an order of code units is one of code points).
const std::array<Field, QuantCashStateFields::count> &canonicalFields()
{
    static const std::array<Field, QuantCashStateFields::count> fields = [] {
        std::array<Field, QuantCashStateFields::count> sorted;
        for (int field = 0; field < QuantCashStateFields::count; ++field)
            sorted[std::size_t(field)] = Field(field);
        std::sort(sorted.begin(), sorted.end(), [](Field a, Field b) {
            return QuantCashStateFields::key(a) < QuantCashStateFields::key(b);
        });
        return sorted;
    }();
    return fields;
}

// Whether the field holds one value in both heads, as the two maps'
// members compare.
bool sameField(const QuantCashStateHead &previous, const QuantCashStateHead &next, Field field)
{
    if (field == Field::lastBar)
        return sameLastBar(previous, next);
    if (field == Field::revision || field == Field::barIndex)
        return sameCount(previous, next, field);
    return previous.value(field) == next.value(field);
}

// A list's index or length (at most 16 digits) appended to out.
void appendCountText(QByteArray &out, qsizetype count)
{
    const qsizetype start = out.size();
    char *const begin = grown(out, 16);
    out.truncate(start + (countAt(begin, qint64(count)) - begin));
}

// {"changes":[[i,entry],...],"length":n} of a history list, as
// quantCashDelta patches it: each entry of next that previous lacks or
// holds otherwise at its place.
void appendHistoryText(QByteArray &out, const JsonArray &previous, const JsonArray &next)
{
    putBytes(out, R"({"changes":[)");
    bool first = true;
    for (qsizetype i = 0; i < next.size(); ++i) {
        if (i < previous.size() && previous.at(i) == next.at(i))
            continue;
        putBytes(out, first ? QByteArrayView("[") : QByteArrayView(",["));
        first = false;
        appendCountText(out, i);
        putBytes(out, ",");
        appendValueText(out, next.at(i));
        putBytes(out, "]");
    }
    putBytes(out, R"(],"length":)");
    appendCountText(out, next.size());
    putBytes(out, "}");
}

// The delta of two heads of the same fields (holdSameFields), next staged
// from previous, written from the heads' members in canonical key order:
// quantCashDelta's text of the two maps, without either map written.
void appendHeadsDeltaText(QByteArray &out, const QuantCashStateHead &before, const QuantCashStateHead &after)
{
    std::array<Field, QuantCashStateFields::count> changed;
    std::size_t count = 0;
    for (const Field field : canonicalFields()) {
        if (after.has(field) && !sameField(before, after, field))
            changed[count++] = field;
    }
    const auto isHistory = [](Field field) { return field == Field::fills || field == Field::orders; };
    putBytes(out, R"({"delta":{"base_revision":)");
    appendValueText(out, before.value(Field::revision));
    putBytes(out, R"(,"histories":{)");
    QByteArrayView separator;
    for (std::size_t i = 0; i < count; ++i) {
        if (!isHistory(changed[i]))
            continue;
        putBytes(out, separator);
        putBytes(out, changed[i] == Field::fills ? QByteArrayView(R"("fills":)") : QByteArrayView(R"("orders":)"));
        appendHistoryText(out, before.value(changed[i]).toArray(), after.value(changed[i]).toArray());
        separator = ",";
    }
    putBytes(out, R"(},"remove":[],"set":{)");
    separator = {};
    for (std::size_t i = 0; i < count; ++i) {
        const Field field = changed[i];
        if (isHistory(field))
            continue;
        putBytes(out, separator);
        putBytes(out, "\"");
        putBytes(out, QuantCashStateFields::key(field).toLatin1());
        putBytes(out, "\":");
        const std::shared_ptr<const QuantCashWrittenBar> &typed = after.typedLastBar();
        if (field == Field::lastBar && typed)
            appendTypedBarText(out, *typed);
        else
            appendValueText(out, after.value(field));
        separator = ",";
    }
    putBytes(out, R"(}},"format":)");
    putBytes(out, deltaFormatText());
    putBytes(out, R"(,"revision":)");
    appendValueText(out, after.value(Field::revision));
    putBytes(out, "}");
}

} // namespace

void quantAppendCashDeltaText(QByteArray &out, const JsonObject &previous, const JsonObject &next)
{
    SetMembers set;
    if (!setMembersOfMove(previous, next, set)) {
        quantAppendCanonicalUtf8(out, quantCashDelta(previous, next));
        return;
    }
    const QByteArray &formatText = deltaFormatText();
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

void quantAppendCashDeltaText(QByteArray &out, const QuantCashBook &previous, const QuantCashBook &next)
{
    const QuantCashStateHead &before = previous.stateHead();
    const QuantCashStateHead &after = next.stateHead();
    const auto holdsMoved = [](const QuantCashStateHead &head) {
        return head.has(Field::revision) && head.has(Field::barIndex) && head.has(Field::lastBar);
    };
    if (!after.sharesSettledMembers(before) || !holdsMoved(before) || !holdsMoved(after)) {
        if (!holdSameFields(before, after))
            return quantAppendCashDeltaText(out, previous.state(), next.state());
        const qsizetype start = out.size();
        try {
            appendHeadsDeltaText(out, before, after);
        } catch (...) {
            out.truncate(start);
            throw;
        }
        return;
    }
    // The set's members in canonical key order: bar_index, last_bar,
    // revision; each only when it changed.
    const bool barIndexMoved = !sameCount(before, after, Field::barIndex);
    const bool lastBarMoved = !sameLastBar(before, after);
    const bool revisionMoved = !sameCount(before, after, Field::revision);
    if (appendPlainMoveText(out, before, after, barIndexMoved, lastBarMoved, revisionMoved))
        return;
    const JsonValue &revision = after.value(Field::revision);
    const qsizetype start = out.size();
    // Room for a bar's move, so that its pieces are not moved again.
    out.reserve(start + 512);
    try {
        putBytes(out, R"({"delta":{"base_revision":)");
        appendValueText(out, before.value(Field::revision));
        putBytes(out, R"(,"histories":{},"remove":[],"set":{)");
        QByteArrayView separator;
        if (barIndexMoved) {
            putBytes(out, R"("bar_index":)");
            appendValueText(out, after.value(Field::barIndex));
            separator = ",";
        }
        if (lastBarMoved) {
            putBytes(out, separator);
            putBytes(out, R"("last_bar":)");
            if (const std::shared_ptr<const QuantCashWrittenBar> &typed = after.typedLastBar())
                appendTypedBarText(out, *typed);
            else
                appendValueText(out, after.value(Field::lastBar));
            separator = ",";
        }
        if (revisionMoved) {
            putBytes(out, separator);
            putBytes(out, R"("revision":)");
            appendValueText(out, revision);
        }
        putBytes(out, R"(}},"format":)");
        putBytes(out, deltaFormatText());
        putBytes(out, R"(,"revision":)");
        appendValueText(out, revision);
        putBytes(out, "}");
    } catch (...) {
        out.truncate(start);
        throw;
    }
}

void quantAppendCashCheckpointText(QByteArray &out, const QuantCashBook &book)
{
    // The checkpoint's keys in canonical order: checkpoint, format, revision.
    const QByteArray &formatText = deltaFormatText();
    const QuantCashStateText text = book.stateText();
    // Room for the checkpoint's own members and what a journal line adds
    // after it, so that the long text is not moved again.
    qsizetype bytes = 256;
    for (const QByteArray &piece : text.pieces)
        bytes += piece.size();
    const qsizetype start = out.size();
    try {
        // Grown by doubling when short: out may hold a whole group of
        // lines, which a reservation of just this text would copy again at
        // every checkpoint.
        if (out.capacity() < start + bytes)
            out.reserve(std::max(start + bytes, 2 * out.capacity()));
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
