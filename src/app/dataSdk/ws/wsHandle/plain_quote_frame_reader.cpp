#include "app/dataSdk/ws/wsHandle/plain_quote_frame_reader.h"

#include "app/dataSdk/ws/wsHandle/frame_texts.h"
#include "app/utils/errors/exceptions.h"
#include "app/utils/json/json_parser.h"
#include "app/utils/json/json_plain_bytes.h"
#include "app/utils/json/json_plain_reader.h"
#include "app/utils/model/utc_str_to_epoch_ms.h"

#include <QLatin1StringView>

#include <array>

namespace tavrin {

namespace {

using Member = JsonPlainReader::Member;
using Kind = JsonPlainReader::Kind;

// The content's fields that the quote's reader reads.
enum Field { marketType, ticker, time, change, percent, volume, number, high, low, ask, bid, close, open,
             quoteVolume, fieldCount };

constexpr std::array<QByteArrayView, fieldCount> fieldKeys{
    "marketType", "ticker", "time", "change", "percent", "volume", "number",
    "high",       "low",    "ask",  "bid",    "close",   "open",   "quoteVolume"};

bool sameKey(QByteArrayView key, QByteArrayView wanted) noexcept
{
    return key.size() == wanted.size() && sameJsonBytes(key.data(), wanted.data(), key.size());
}

// The field of a content key, or -1. A server writes the fields of every
// quote in one order, so the search starts after the field found last.
int fieldOf(QByteArrayView key, int &next) noexcept
{
    for (int seen = 0, i = next; seen < fieldCount; ++seen, i = i + 1 == fieldCount ? 0 : i + 1) {
        if (sameKey(key, fieldKeys[std::size_t(i)])) {
            next = i + 1 == fieldCount ? 0 : i + 1;
            return i;
        }
    }
    return -1;
}

// One content field's value as the frame gives it.
struct FieldValue {
    Kind kind;
    bool integer;
    QByteArrayView text;
};

// What the frame holds: the envelope's two codes and each content field's
// value, if it came.
struct QuoteFrameFields {
    bool action = false;
    bool msgType = false;
    bool content = false;
    quint32 present = 0; // a bit per field
    std::array<FieldValue, fieldCount> values; // read only where present
};

// A JSON integer that fits in 64 bits, read as the parsed number reads it.
std::optional<qint64> integerOf(const FieldValue &value)
{
    if (value.kind != Kind::Number || !value.integer)
        return std::nullopt;
    const std::optional<JsonNumber> number = JsonNumber::fromText(value.text);
    return number ? number->toInt64() : std::nullopt;
}

// Reads the envelope and the content's members, stopping as soon as the
// frame proves to be of another kind.
bool readFields(QByteArrayView utf8, QuoteFrameFields &fields)
{
    if (utf8.size() > JsonParseOptions{}.maxBytes)
        return false;
    JsonPlainReader reader(utf8);
    Member member;
    bool inContent = false;
    int nextField = 0;
    while (reader.next(member)) {
        if (member.depth == 0) {
            inContent = false;
            if (sameKey(member.key, "action")) {
                if (fields.action || member.kind != Kind::Number || !sameKey(member.text, "3"))
                    return false;
                fields.action = true;
            } else if (sameKey(member.key, "msgType")) {
                if (fields.msgType || member.kind != Kind::Number || !sameKey(member.text, "0"))
                    return false;
                fields.msgType = true;
            } else if (sameKey(member.key, "content")) {
                if (fields.content || member.kind != Kind::Object)
                    return false;
                fields.content = inContent = true;
            }
            continue;
        }
        if (!inContent)
            continue;
        const int field = fieldOf(member.key, nextField);
        if (field < 0)
            continue;
        const quint32 bit = quint32(1) << field;
        if (fields.present & bit)
            return false;
        fields.present |= bit;
        fields.values[std::size_t(field)] = FieldValue{member.kind, member.integer, member.text};
    }
    return reader.complete() && fields.action && fields.msgType && fields.content;
}

// A value given, and not null.
const FieldValue *given(const QuoteFrameFields &fields, Field field)
{
    if (!(fields.present & (quint32(1) << field)))
        return nullptr;
    const FieldValue &value = fields.values[std::size_t(field)];
    return value.kind != Kind::Null ? &value : nullptr;
}

// A decimal field: a JSON string holding a decimal number, 0 when absent.
std::optional<Decimal> priceOf(const QuoteFrameFields &fields, Field field)
{
    const FieldValue *value = given(fields, field);
    if (!value)
        return Decimal();
    if (value->kind != Kind::String)
        return std::nullopt;
    try {
        return Decimal::parse(value->text);
    } catch (const FormatException &) {
        return std::nullopt;
    }
}

// A volume field kept, and decoded, only when it is a JSON string.
bool readVolume(const QuoteFrameFields &fields, Field field, FeedVolume &volume)
{
    const FieldValue *value = given(fields, field);
    if (!value)
        return true;
    if (value->kind != Kind::String)
        return false;
    volume = FeedVolume(frameText(value->text));
    return true;
}

} // namespace

std::optional<MarketQuoteItem> readPlainQuoteFrame(QByteArrayView utf8)
{
    QuoteFrameFields fields;
    if (!readFields(utf8, fields))
        return std::nullopt;

    MarketQuoteItem item;
    const FieldValue *market = given(fields, marketType);
    const std::optional<qint64> marketCode = market ? integerOf(*market) : std::nullopt;
    const FieldValue *name = given(fields, ticker);
    if (!marketCode || !name || name->kind != Kind::String)
        return std::nullopt;
    item.marketType = WireEnum<MarketTypeEnum>(*marketCode);
    item.ticker = recurringFrameText(name->text);

    // A number's text is what the time's reader reads of it too.
    const FieldValue *stamp = given(fields, time);
    if (stamp && stamp->kind != Kind::String && stamp->kind != Kind::Number)
        return std::nullopt;
    item.time = utcStrToEpochMs(stamp ? QLatin1StringView(stamp->text) : QLatin1StringView());

    if (const FieldValue *count = given(fields, number)) {
        const std::optional<qint64> value = integerOf(*count);
        if (!value)
            return std::nullopt;
        item.number = *value;
    }
    if (!readVolume(fields, volume, item.volume) || !readVolume(fields, quoteVolume, item.quoteVolume))
        return std::nullopt;

    static constexpr std::pair<Field, Decimal MarketQuoteItem::*> prices[] = {
        {change, &MarketQuoteItem::change}, {percent, &MarketQuoteItem::percent}, {high, &MarketQuoteItem::high},
        {low, &MarketQuoteItem::low},       {ask, &MarketQuoteItem::ask},         {bid, &MarketQuoteItem::bid},
        {close, &MarketQuoteItem::close},   {open, &MarketQuoteItem::open}};
    for (const auto &[field, place] : prices) {
        std::optional<Decimal> price = priceOf(fields, field);
        if (!price)
            return std::nullopt;
        item.*place = std::move(*price);
    }
    return item;
}

} // namespace tavrin
