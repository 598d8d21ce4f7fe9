/*
 * Checks JSON values against the semantic rules of the contracts, those that relate fields to one
 * another or look at a number's value. A caller names a rule by text or by enum; ruleFor() maps
 * the text, and apply() sends the value to its check, which returns quietly or throws at the first
 * failure. A broken rule throws QuantContractViolation, while a missing field, a field of the
 * wrong type or an unreadable number or time throws FormatException. The checks keep no state
 * between calls, and the order in which they read fields decides which failure is reported.
 */
#include "app/quant/contracts/quant_contract_rules.h"

#include "app/quant/contracts/quant_contract_decimal.h"
#include "app/quant/contracts/quant_contract_violation.h"
#include "app/quant/contracts/quant_timestamp.h"
#include "app/quant/persistence/quant_interoperable_integer.h"
#include "app/utils/errors/exceptions.h"

#include <QSet>

#include <algorithm>
#include <iterator>

namespace tavrin {

namespace {

constexpr qint64 kMaxInteroperable = kMaxInteroperableInteger;

[[noreturn]] void violation(const char *message)
{
    throw QuantContractViolation(QString::fromLatin1(message));
}

// Also raised for a missing key, so the message speaks of a wrong type there too.
[[noreturn]] void wrongKind(QStringView key)
{
    throw FormatException(QStringLiteral("Contract field %1 has the wrong type").arg(key));
}

// The reference points into value, which must outlive it. A value that is no object fails just as
// a missing key does.
const JsonValue &field(const JsonValue &value, QStringView key)
{
    const JsonValue *found = value.isObject() ? value.asObject().find(key) : nullptr;
    if (!found)
        wrongKind(key);
    return *found;
}

// The key serves only to name the field in the error.
const QString &text(const JsonValue &value, QStringView key)
{
    if (!value.isString())
        wrongKind(key);
    return value.asString();
}

const QString &textField(const JsonValue &value, QStringView key)
{
    return text(field(value, key), key);
}

// A key that holds a value other than null.
bool present(const JsonValue &value, QStringView key)
{
    const JsonValue *found = value.isObject() ? value.asObject().find(key) : nullptr;
    return found && !found->isNull();
}

// A missing or null field throws here and does not count as "not positive", so optional fields
// need present() first.
bool positive(const JsonValue &value, QStringView key)
{
    return QuantContractDecimal::compare(textField(value, key), u"0") > 0;
}

void checkReservation(const JsonValue &value, QStringView total, QStringView reserved, QStringView available)
{
    const QString &t = textField(value, total);
    const QString &a = textField(value, available);
    // The difference must be exact, with no rounding: total 100.0 and reserved 30.25 require
    // available 69.75. Positions go through this function as well and so report the same cash
    // messages.
    if (!QuantContractDecimal::differenceEquals(t, textField(value, reserved), a))
        violation("Cash reservation invariant failed");
    if (QuantContractDecimal::compare(t, u"0") < 0 || QuantContractDecimal::compare(a, u"0") < 0)
        violation("Cash account cannot borrow");
}

// Whether the first time names an earlier instant than the second; both
// must name one.
bool before(const QString &earlier, const QString &later)
{
    const std::optional<qint64> a = QuantTimestamp::instant(earlier);
    const std::optional<qint64> b = QuantTimestamp::instant(later);
    if (!a || !b)
        throw FormatException(QStringLiteral("Invalid date-time"));
    // Strict, so two equal instants give false and an interval of zero length fails the rules that
    // use this.
    return *a < *b;
}

bool before(const JsonValue &value, QStringView earlier, QStringView later)
{
    // Read in a statement of its own because C++ leaves the order of argument evaluation open.
    // With both fields missing, the earlier one is the one reported.
    const QString &a = textField(value, earlier);
    return before(a, textField(value, later));
}

void checkTimestamp(const JsonValue &value)
{
    // The value itself is the text, with no key around it, so the rule's name stands in for the
    // key in the error.
    if (!QuantTimestamp::isCalendarTimestamp(text(value, u"Timestamp")))
        violation("Invalid calendar timestamp");
}

// Segments of a relative path that stays inside the strategy's project on
// every platform: no empty, "." or ".." segment, and neither back-slashes
// nor colons, which Windows reads as separators, drive letters ("C:"),
// UNC prefixes ("\\server") and alternate data streams.
bool isNormalizedRelativePath(const QString &path)
{
    if (path.contains(u'\\') || path.contains(u':'))
        return false;
    // Splitting keeps empty parts, so a leading, trailing or doubled "/" and the empty path each
    // yield an empty segment and fail. ".." is refused, not resolved: "a/../b" fails although it
    // stays inside, while "..a/b" passes.
    for (const QStringView segment : QStringView(path).split(u'/')) {
        if (segment.isEmpty() || segment == u"." || segment == u"..")
            return false;
    }
    return true;
}

// Walks arrays and objects to any depth and throws at the first bad number. Strings, booleans and
// nulls pass.
void checkParameters(const JsonValue &value)
{
    switch (value.type()) {
    case JsonValue::Type::Number: {
        const JsonNumber &number = value.asNumber();
        if (!number.isInteger())
            violation("Floating strategy parameters are forbidden");
        const std::optional<qint64> integer = number.toInt64();
        // An integer that does not fit in 64 bits comes back empty and is refused with the same
        // message as one outside the symmetric range.
        if (!integer || *integer > kMaxInteroperable || *integer < -kMaxInteroperable)
            violation("Integer exceeds interoperable range");
        break;
    }
    case JsonValue::Type::Array:
        for (const JsonValue &element : value.asArray())
            checkParameters(element);
        break;
    case JsonValue::Type::Object:
        for (const JsonMember &member : value.asObject())
            checkParameters(member.value);
        break;
    default:
        break;
    }
}

void checkStrategy(const JsonValue &value)
{
    if (!isNormalizedRelativePath(textField(field(value, u"entrypoint"), u"file")))
        violation("Entrypoint must be a normalized relative path");
    const JsonValue &capabilities = field(value, u"requested_capabilities");
    if (!capabilities.isArray())
        wrongKind(u"requested_capabilities");
    QSet<QString> seen;
    for (const JsonValue &capability : capabilities.asArray()) {
        // Names are compared exactly, so two that differ only in case count as different.
        const QString &name = text(capability, u"requested_capabilities");
        if (seen.contains(name))
            violation("Duplicate capabilities");
        seen.insert(name);
    }
    checkParameters(field(value, u"parameters"));
}

void checkInstrument(const JsonValue &value)
{
    for (QStringView key : {u"price_step", u"quantity_step", u"money_step"}) {
        if (!positive(value, key))
            violation("Steps must be positive");
    }
}

void checkProtectionGroup(const JsonValue &value)
{
    const bool stop = present(value, u"stop_price");
    const bool take = present(value, u"take_price");
    // One trigger is enough, and a trigger set to null counts as absent. The quantity is read
    // first, so a missing quantity is reported before a missing trigger.
    if (!positive(value, u"quantity") || (!stop && !take))
        violation("Protection needs quantity and trigger");
    if ((stop && !positive(value, u"stop_price")) || (take && !positive(value, u"take_price")))
        violation("Protection price must be positive");
}

bool isLimit(const JsonValue &value)
{
    return textField(value, u"kind") == u"limit";
}

void checkOrderState(const JsonValue &value)
{
    const QString &quantity = textField(value, u"quantity");
    // The left side of the || ensures a positive quantity before the filled part is compared with
    // it. Quantity "10" with "4" filled passes here.
    if (QuantContractDecimal::compare(quantity, u"0") <= 0
        || QuantContractDecimal::compare(textField(value, u"filled_quantity"), quantity) > 0)
        violation("Invalid order quantity");
    // Works in both directions: a limit order without a price fails, and so does any other kind
    // that carries one.
    if (present(value, u"limit_price") != isLimit(value))
        violation("Limit price mismatch");
    // Equality is numeric, so "10.0" filled matches quantity "10". With any other status neither
    // the full quantity nor a fill price is asked for.
    if (textField(value, u"status") == u"filled"
        && (QuantContractDecimal::compare(textField(value, u"filled_quantity"), quantity) != 0
            || !present(value, u"fill_price")))
        violation("Filled order must have quantity and fill price");
}

void checkOrder(const JsonValue &value)
{
    if (!positive(value, u"quantity"))
        violation("Quantity must be positive");
    const bool limitPrice = present(value, u"limit_price");
    if (limitPrice != isLimit(value))
        violation("Limit price must occur exactly for limit orders");
    // The price is read only when present; for an order that is not a limit order, positive()
    // would throw on the absent field.
    if (limitPrice && !positive(value, u"limit_price"))
        violation("Price must be positive");
    // A null protection counts as none, so a sell order may carry the key with null.
    if (present(value, u"protection") && textField(value, u"side") != u"buy")
        violation("Only buys attach protection");
}

// A decimal text scanned once for the several comparisons of a rule.
class ScannedDecimal {
public:
    // Never throws for a bad text: scan_ just stays empty, and the error appears at the first
    // compare(). Only a view is kept, so the text must outlive the object.
    explicit ScannedDecimal(QStringView text) : text_(text), scan_(QuantContractDecimal::scan(text)) {}

    int compare(const ScannedDecimal &other) const
    {
        // Two scans are compared as integers on the larger fraction length: 50.25 and 50.5 become
        // 5025 and 5050. When a scan is absent or the scaled value does not fit, the texts are
        // compared below, which gives the same order or throws for a text that is no number.
        if (scan_ && other.scan_) {
            if (const std::optional<int> order = QuantContractDecimal::compare(*scan_, *other.scan_))
                return *order;
        }
        return QuantContractDecimal::compare(text_, other.text_);
    }

private:
    QStringView text_;
    std::optional<QuantContractDecimal::Scan> scan_;
};

// The fields of a bar that its rule reads, found in one pass over its
// members (the first member of a key counts, as a lookup finds it); each
// is read as a text where the rule reads it, and fails there as a lookup
// would.
class BarFields {
public:
    // Field values index both kKeys and found_, so the order here must match the order of kKeys.
    // Count is the size of both arrays and must stay last.
    enum Field { Open, High, Low, Close, OpenTime, CloseTime, Count };

    explicit BarFields(const JsonValue &value)
    {
        // Every entry stays null for a value that is no object, so the first textOf() throws just
        // as field() would.
        if (!value.isObject())
            return;
        for (const JsonMember &member : value.asObject()) {
            for (int f = 0; f < Count; ++f) {
                if (!found_[f] && member.key == kKeys[f]) {
                    found_[f] = &member.value;
                    break;
                }
            }
        }
    }

    const QString &textOf(Field field) const
    {
        if (!found_[field])
            wrongKind(kKeys[field]);
        return text(*found_[field], kKeys[field]);
    }

private:
    static constexpr QStringView kKeys[Count] = {u"open", u"high", u"low", u"close", u"open_time", u"close_time"};
    // Points at members of the value given to the constructor, which must therefore outlive this
    // object.
    const JsonValue *found_[Count] = {};
};

void checkBar(const JsonValue &value)
{
    // Built once, on the first call, over a literal that lives as long as the program, so the view
    // inside it stays valid.
    static const ScannedDecimal zero(u"0");
    // Each price is read and scanned once, in the order of the checks: a
    // missing or non-text field fails where it did when read again.
    const BarFields fields(value);
    const ScannedDecimal high(fields.textOf(BarFields::High));
    const ScannedDecimal low(fields.textOf(BarFields::Low));
    // A price must be above zero and lie within low and high, both ends included. With high 12 and
    // low 9, a close of 12.5 fails and a close of 12 passes.
    const auto checkPrice = [&](const ScannedDecimal &price) {
        if (price.compare(zero) <= 0 || high.compare(price) < 0 || low.compare(price) > 0)
            violation("Invalid positive OHLC range");
    };
    checkPrice(ScannedDecimal(fields.textOf(BarFields::Open)));
    checkPrice(high);
    // Catches a low that is not positive: with open 1, high 2 and low -1 the open and the high
    // both pass, and only this call fails.
    checkPrice(low);
    // Close is read only now, so a bad open, high or low is reported ahead of a missing close.
    checkPrice(ScannedDecimal(fields.textOf(BarFields::Close)));
    const QString &openTime = fields.textOf(BarFields::OpenTime);
    if (!before(openTime, fields.textOf(BarFields::CloseTime)))
        violation("Bar interval must increase");
}

using Rule = QuantContractRule;

struct NamedRule {
    QStringView name;
    Rule rule;
};

// Several names may share one rule, as the first two do. A name that is not listed has no semantic
// check.
constexpr NamedRule kRules[] = {
    {u"Decimal", Rule::Decimal},
    {u"NonNegativeDecimal", Rule::Decimal},
    {u"Timestamp", Rule::Timestamp},
    {u"Account", Rule::Account},
    {u"Position", Rule::Position},
    {u"Strategy", Rule::Strategy},
    {u"Instrument", Rule::Instrument},
    {u"Dataset", Rule::Dataset},
    {u"ProtectionGroup", Rule::ProtectionGroup},
    {u"OrderState", Rule::OrderState},
    {u"ExitProtected", Rule::ExitProtected},
    {u"Order", Rule::Order},
    {u"Protection", Rule::Protection},
    {u"Bar", Rule::Bar},
};

} // namespace

void QuantContractRules::checkDecimal(const JsonValue &value)
{
    if (!QuantContractDecimal::inDecimal128Domain(text(value, u"Decimal")))
        violation("Decimal exceeds decimal128 domain");
}

QuantContractRule QuantContractRules::ruleFor(QStringView name)
{
    // A linear search with exact comparison. A caller with many values for one name can look the
    // rule up once and use the enum overload of apply().
    const NamedRule *rule = std::find_if(std::begin(kRules), std::end(kRules),
                                         [name](const NamedRule &r) { return r.name == name; });
    return rule == std::end(kRules) ? Rule::None : rule->rule;
}

void QuantContractRules::apply(QStringView name, const JsonValue &value)
{
    apply(ruleFor(name), value);
}

void QuantContractRules::apply(QuantContractRule rule, const JsonValue &value)
{
    switch (rule) {
    case Rule::None:
        break;
    case Rule::Decimal:
        checkDecimal(value);
        break;
    case Rule::Timestamp:
        checkTimestamp(value);
        break;
    case Rule::Account:
        checkReservation(value, u"cash", u"reserved_cash", u"available_cash");
        break;
    case Rule::Position:
        checkReservation(value, u"quantity", u"reserved_quantity", u"available_quantity");
        break;
    case Rule::Strategy:
        checkStrategy(value);
        break;
    case Rule::Instrument:
        checkInstrument(value);
        break;
    case Rule::Dataset:
        // Instants are compared, not texts, and an interval that starts and ends at the same
        // instant fails.
        if (!before(value, u"first_open", u"last_close"))
            violation("Dataset interval must increase");
        break;
    case Rule::ProtectionGroup:
        checkProtectionGroup(value);
        break;
    case Rule::OrderState:
        checkOrderState(value);
        break;
    case Rule::ExitProtected:
        // The quantity sits two levels down. Each field() throws if its level is missing, so an
        // incomplete order gives a FormatException and not a violation.
        if (!positive(field(field(value, u"params"), u"payload"), u"quantity"))
            violation("Exit quantity must be positive");
        break;
    case Rule::Order:
        checkOrder(value);
        break;
    case Rule::Protection:
        // Exactly 100 is refused, and so is "100.0", since the comparison is numeric; "99.99"
        // passes.
        if (QuantContractDecimal::compare(textField(value, u"stop_loss_percent"), u"100") >= 0)
            violation("Stop loss must be below 100");
        break;
    case Rule::Bar:
        checkBar(value);
        break;
    }
}

} // namespace tavrin
