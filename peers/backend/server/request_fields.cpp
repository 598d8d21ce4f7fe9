/*
 * Reads single fields of a JSON object as typed values. The typed readers look a key up through
 * present(), which treats a null like an absent key, then check the type and leave through
 * refuse() when it does not fit. A caller therefore gets a value of the right type, nothing, or an
 * exception.
 */
#include "backend/server/request_fields.h"

#include "app/utils/errors/exceptions.h"
#include "backend/server/app_refusal.h"
#include "backend/server/backend_codes.h"

namespace tavrin {

namespace {

// For the key "qty" and "an integer" the message reads: "qty" must be an integer. The refusal
// travels with status 200, so the client has to look at the code to notice it.
[[noreturn]] void refuse(QStringView key, const char *expected)
{
    throw AppRefusal{BackendCode::badRequest,
                     QStringLiteral("\"%1\" must be %2").arg(key, QLatin1String(expected)), 200};
}

} // namespace

bool RequestFields::has(QStringView key) const { return present(key) != nullptr; }

const JsonValue *RequestFields::present(QStringView key) const
{
    const JsonValue *value = object_.find(key);
    return value && !value->isNull() ? value : nullptr;
}

std::optional<QString> RequestFields::text(QStringView key) const
{
    const JsonValue *value = present(key);
    if (!value)
        return std::nullopt;
    if (!value->isString())
        refuse(key, "a text");
    return value->asString();
}

QString RequestFields::requiredText(QStringView key) const
{
    // Absent, null, empty and blank all end as an empty string and share one refusal; a value that
    // is not a text has already been refused by text(). The result is trimmed.
    const QString value = text(key).value_or(QString()).trimmed();
    if (value.isEmpty())
        refuse(key, "given");
    return value;
}

std::optional<qint64> RequestFields::integer(QStringView key) const
{
    const JsonValue *value = present(key);
    if (!value)
        return std::nullopt;
    // A number that toInt64() cannot give joins the values that are no number. A text such as "5"
    // is refused too, unlike in decimal() and epochMs().
    const std::optional<qint64> integer = value->isNumber() ? value->asNumber().toInt64() : std::nullopt;
    if (!integer)
        refuse(key, "an integer");
    return integer;
}

std::optional<bool> RequestFields::boolean(QStringView key) const
{
    const JsonValue *value = present(key);
    if (!value)
        return std::nullopt;
    if (!value->isBool())
        refuse(key, "true or false");
    return value->asBool();
}

std::optional<Decimal> RequestFields::decimal(QStringView key) const
{
    const JsonValue *value = present(key);
    if (!value)
        return std::nullopt;
    try {
        std::optional<Decimal> decimal;
        if (value->isNumber())
            decimal = Decimal::fromJsonNumber(value->asNumber());
        else if (value->isString())
            decimal = Decimal::parse(QStringView(value->asString()));
        if (decimal)
            return decimal;
    } catch (const FormatException &) {
        // no number, or one beyond the digits and places a decimal reads:
        // nothing a client sends grows the account's figures without bound
    }
    // Reached when the value is neither a number nor a text, and when reading it threw. refuse()
    // does not return, so no return is needed after it.
    refuse(key, "a decimal number");
}

std::optional<qint64> RequestFields::epochMs(QStringView key) const
{
    const JsonValue *value = present(key);
    if (!value)
        return std::nullopt;
    // The whole text must be an integer that fits 64 bits: "1700000000000" is read, while "12.5"
    // and an empty text are refused.
    if (value->isString()) {
        bool ok = false;
        const qint64 ms = value->asString().toLongLong(&ok);
        if (!ok)
            refuse(key, "epoch milliseconds");
        return ms;
    }
    const std::optional<qint64> ms = value->isNumber() ? value->asNumber().toInt64() : std::nullopt;
    if (!ms)
        refuse(key, "epoch milliseconds");
    return ms;
}

// Reads on the empty result give nothing, and requiredText() on it refuses. A refusal from a
// nested read names the inner key alone, not the key of the object around it.
RequestFields RequestFields::object(QStringView key) const
{
    const JsonValue *value = present(key);
    if (!value)
        return RequestFields();
    if (!value->isObject())
        refuse(key, "an object");
    return RequestFields(value->asObject());
}

} // namespace tavrin
