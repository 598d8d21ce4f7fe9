#include "app/quant/contracts/quant_bar_contract.h"

#include "app/quant/contracts/quant_timestamp.h"
#include "app/utils/json/json_parser.h"

#include <array>
#include <optional>

namespace tavrin {

namespace {

// The definitions a bar's check reaches, as the shipped contract writes
// them; a document that writes any of them otherwise is checked by the
// general checker alone.
constexpr std::array<std::pair<const char *, const char *>, 4> kDefinitions = {{
    {"Bar", R"({"type":"object","required":["instrument_id","timeframe","open_time","close_time","open","high","low",)"
            R"("close","is_warmup"],"properties":{"instrument_id":{"$ref":"#/$defs/Id"},"timeframe":{"$ref":"#/$defs/Id"},)"
            R"("open_time":{"$ref":"#/$defs/Timestamp"},"close_time":{"$ref":"#/$defs/Timestamp"},)"
            R"("open":{"$ref":"#/$defs/Decimal"},"high":{"$ref":"#/$defs/Decimal"},"low":{"$ref":"#/$defs/Decimal"},)"
            R"("close":{"$ref":"#/$defs/Decimal"},"volume":{"$ref":"#/$defs/NonNegativeDecimal"},)"
            R"("is_closed":{"type":"boolean","const":true},"is_warmup":{"type":"boolean"}},"additionalProperties":false})"},
    {"Id", R"({"type":"string","pattern":"^[A-Za-z0-9][A-Za-z0-9._:/-]{0,127}$"})"},
    {"Timestamp", R"({"type":"string","minLength":19})"},
    {"Decimal", R"({"type":"string","pattern":"^-?(0|[1-9][0-9]*)(\\.[0-9]+)?$"})"},
}};

// The members of a bar in the order bars are written.
constexpr std::array<QStringView, 9> kKeys = {u"instrument_id", u"timeframe", u"open_time", u"close_time", u"open",
                                              u"high",          u"low",       u"close",     u"is_warmup"};
enum Member { InstrumentId, Timeframe, OpenTime, CloseTime, Open, High, Low, Close, IsWarmup };

bool isAlphanumeric(char16_t c)
{
    return (c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z');
}

// "^[A-Za-z0-9][A-Za-z0-9._:/-]{0,127}$"
bool isId(const JsonValue &value)
{
    if (!value.isString())
        return false;
    const QString &text = value.asString();
    if (text.isEmpty() || text.size() > 128 || !isAlphanumeric(text.front().unicode()))
        return false;
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (!isAlphanumeric(u) && u != u'.' && u != u'_' && u != u':' && u != u'/' && u != u'-')
            return false;
    }
    return true;
}

// A calendar timestamp of plain characters, and its instant.
std::optional<qint64> calendarInstant(const JsonValue &value, const QuantBarContract::KnownTime *known)
{
    if (!value.isString())
        return std::nullopt;
    const QString &text = value.asString();
    if (known && !known->text.isNull() && text.constData() == known->text.constData()
        && text.size() == known->text.size())
        return known->instant;
    for (const QChar c : text) {
        if (c.unicode() > 0x7f)
            return std::nullopt;
    }
    return QuantTimestamp::calendarInstant(text);
}

// A price read for the bar's rule: its digits joined and its fraction
// length, with the count of its significant digits.
struct Price {
    __int128 digits = 0;
    int fraction = 0;
    int significant = 0;
};

// A positive price of the decimal pattern "(0|[1-9][0-9]*)(\.[0-9]+)?"
// with at most 34 significant digits and 40 characters, which lies in the
// decimal128 domain; nothing for any other text (the general check then
// decides: a minus sign, too many digits, no decimal at all).
std::optional<Price> positivePrice(const JsonValue &value)
{
    if (!value.isString())
        return std::nullopt;
    const QString &text = value.asString();
    const qsizetype size = text.size();
    if (size == 0 || size > 40)
        return std::nullopt;
    const char16_t *u = QStringView(text).utf16();
    const auto digit = [u](qsizetype at) { return unsigned(u[at]) - unsigned(u'0'); };
    Price price;
    qsizetype i = 0;
    const auto take = [&](unsigned d) {
        if (price.significant > 0 || d != 0)
            ++price.significant;
        price.digits = price.digits * 10 + d;
    };
    if (digit(0) == 0) {
        i = 1; // a lone leading zero
    } else {
        for (; i < size && digit(i) <= 9; ++i)
            take(digit(i));
        if (i == 0)
            return std::nullopt;
    }
    if (i < size) {
        if (u[i] != u'.' || i + 1 == size)
            return std::nullopt;
        for (++i; i < size; ++i) {
            if (digit(i) > 9)
                return std::nullopt;
            take(digit(i));
            ++price.fraction;
        }
    }
    if (price.significant > 34 || price.digits <= 0)
        return std::nullopt;
    return price;
}

// Below zero, zero or above zero as a is below, equal to or above b;
// nothing when the scaled value would not fit.
std::optional<int> compare(const Price &a, const Price &b)
{
    __int128 left = a.digits;
    __int128 right = b.digits;
    const int scale = a.fraction - b.fraction;
    if ((scale > 0 ? b.significant : a.significant) + (scale > 0 ? scale : -scale) > 37)
        return std::nullopt;
    for (int k = 0; k < scale; ++k)
        right *= 10;
    for (int k = 0; k < -scale; ++k)
        left *= 10;
    return left < right ? -1 : (left > right ? 1 : 0);
}

} // namespace

QuantBarContract::QuantBarContract(const JsonObject &schema)
{
    const JsonValue *definitions = schema.find(u"$defs");
    if (!definitions || !definitions->isObject())
        return;
    for (const auto &[name, text] : kDefinitions) {
        const QString key = QString::fromLatin1(name);
        qsizetype count = 0;
        for (const JsonMember &member : definitions->asObject())
            count += member.key == key ? 1 : 0;
        const JsonValue *found = definitions->asObject().find(key);
        if (count != 1 || !found || *found != Json::parse(QByteArrayView(text)))
            return;
    }
    compiled_ = true;
}

std::optional<QuantBarContract::Reading> QuantBarContract::read(const JsonValue &bar, const KnownTime *known) const
{
    if (!compiled_ || !bar.isObject() || bar.asObject().size() != qsizetype(kKeys.size()))
        return std::nullopt;
    std::array<const JsonValue *, kKeys.size()> values{};
    std::size_t index = 0;
    for (const JsonMember &member : bar.asObject()) {
        if (member.key != kKeys[index])
            return std::nullopt;
        values[index++] = &member.value;
    }
    if (!isId(*values[InstrumentId]) || !isId(*values[Timeframe]))
        return std::nullopt;
    const std::optional<qint64> open = calendarInstant(*values[OpenTime], known);
    const std::optional<qint64> close = calendarInstant(*values[CloseTime], known);
    if (!open || !close)
        return std::nullopt;
    std::array<Price, 4> prices;
    for (int p = 0; p < 4; ++p) {
        const std::optional<Price> read = positivePrice(*values[std::size_t(Open + p)]);
        if (!read)
            return std::nullopt;
        prices[std::size_t(p)] = *read;
    }
    if (!values[IsWarmup]->isBool())
        return std::nullopt;
    // The bar's rule: every price (positive, as read) within [low, high],
    // and the bar closes after it opens.
    const Price &high = prices[1];
    const Price &low = prices[2];
    for (const Price &p : prices) {
        const std::optional<int> belowHigh = compare(p, high);
        const std::optional<int> aboveLow = compare(p, low);
        if (!belowHigh || !aboveLow || *belowHigh > 0 || *aboveLow < 0)
            return std::nullopt;
    }
    if (*open >= *close)
        return std::nullopt;
    const auto price = [](const Price &p) {
        return Reading::Price{static_cast<unsigned __int128>(p.digits), p.fraction};
    };
    return Reading{*open, *close, price(prices[0]), price(prices[1]), price(prices[2]), price(prices[3])};
}

} // namespace tavrin
