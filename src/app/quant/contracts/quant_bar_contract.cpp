#include "app/quant/contracts/quant_bar_contract.h"

#include "app/quant/contracts/quant_contract_decimal.h"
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
std::optional<qint64> calendarInstant(const JsonValue &value)
{
    if (!value.isString())
        return std::nullopt;
    const QString &text = value.asString();
    for (const QChar c : text) {
        if (c.unicode() > 0x7f)
            return std::nullopt;
    }
    if (!QuantTimestamp::isCalendarTimestamp(text))
        return std::nullopt;
    return QuantTimestamp::instant(text);
}

std::optional<QuantContractDecimal::Scan> price(const JsonValue &value)
{
    if (!value.isString()
        || QuantContractDecimal::readPlain(value.asString(), true) != QuantContractDecimal::PlainText::Valid)
        return std::nullopt;
    return QuantContractDecimal::scan(value.asString());
}

// Whether a compares to b as wanted (below zero, zero, above zero), when
// the scans can tell.
bool ordered(const QuantContractDecimal::Scan &a, const QuantContractDecimal::Scan &b, bool (*wanted)(int))
{
    const std::optional<int> order = QuantContractDecimal::compare(a, b);
    return order && wanted(*order);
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

bool QuantBarContract::passes(const JsonValue &bar) const
{
    if (!compiled_ || !bar.isObject() || bar.asObject().size() != qsizetype(kKeys.size()))
        return false;
    std::array<const JsonValue *, kKeys.size()> values{};
    std::size_t index = 0;
    for (const JsonMember &member : bar.asObject()) {
        if (member.key != kKeys[index])
            return false;
        values[index++] = &member.value;
    }
    if (!isId(*values[InstrumentId]) || !isId(*values[Timeframe]))
        return false;
    const std::optional<qint64> open = calendarInstant(*values[OpenTime]);
    const std::optional<qint64> close = calendarInstant(*values[CloseTime]);
    if (!open || !close)
        return false;
    std::array<QuantContractDecimal::Scan, 4> prices;
    for (int p = 0; p < 4; ++p) {
        const std::optional<QuantContractDecimal::Scan> scanned = price(*values[std::size_t(Open + p)]);
        if (!scanned)
            return false;
        prices[std::size_t(p)] = *scanned;
    }
    if (!values[IsWarmup]->isBool())
        return false;
    // The bar's rule: every price positive and within [low, high], and the
    // bar closes after it opens.
    static const QuantContractDecimal::Scan zero = *QuantContractDecimal::scan(u"0");
    const QuantContractDecimal::Scan &high = prices[1];
    const QuantContractDecimal::Scan &low = prices[2];
    for (const QuantContractDecimal::Scan &p : prices) {
        if (!ordered(p, zero, [](int o) { return o > 0; }) || !ordered(high, p, [](int o) { return o >= 0; })
            || !ordered(low, p, [](int o) { return o <= 0; }))
            return false;
    }
    return *open < *close;
}

} // namespace tavrin
