/*
 * Turns raw import settings into a checked struct that lists the bars the sessions call for.
 * check() clones the input, and checkCopy() goes through the clone from field names to fixed
 * values to sessions, each stage relying on what the one before has proved. Helpers report a wrong
 * JSON kind with a private exception and the validator reports with its own; check() turns both
 * into DATA_SPEC errors. expectedIndex() later searches the bar list, which the session checks
 * leave sorted.
 */
#include "app/quant/market/quant_import_specification.h"

#include "app/quant/contracts/quant_contract_violation.h"
#include "app/quant/contracts/schema_validator.h"
#include "app/quant/market/quant_data_error.h"
#include "app/quant/market/quant_market_time.h"
#include "app/quant/persistence/quant_encoding.h"
#include "app/utils/errors/exceptions.h"

#include <QSet>

#include <algorithm>

namespace tavrin {

namespace {

constexpr qint64 kMicrosPerSecond = 1000000;

// A value of the wrong JSON kind somewhere in the import settings.
struct WrongKind {};

// Marked noreturn because check() ends on this call in a catch block, with no value to return.
[[noreturn]] void specFault(const char *message)
{
    throw QuantDataError(QStringLiteral("DATA_SPEC"), QString::fromLatin1(message));
}

const JsonObject &objectOf(const JsonValue *value)
{
    if (value == nullptr || !value->isObject())
        throw WrongKind{};
    return value->asObject();
}

// The size test catches extra fields and the lookups catch missing ones; together they mean
// exactly this set, as long as the list repeats no key.
bool hasExactKeys(const JsonObject &object, std::initializer_list<const char16_t *> keys)
{
    if (object.size() != static_cast<qsizetype>(keys.size()))
        return false;
    for (const char16_t *key : keys)
        if (!object.contains(QStringView(key)))
            return false;
    return true;
}

bool isText(const JsonObject &object, QStringView key, QStringView expected)
{
    const JsonValue *value = object.find(key);
    return value != nullptr && value->isString() && value->asString() == expected;
}

// The schema check has to come first, since the code after it reads the value as a string. A text
// can pass the schema and still name no real instant, which is the second failure.
qint64 timestamp(const QuantSchemaValidator &validator, const JsonValue *value)
{
    validator.validate(u"Timestamp", value ? *value : JsonValue());
    const std::optional<qint64> micros = QuantMarketTime::instant(value->asString());
    if (!micros)
        throw QuantContractViolation(QStringLiteral("Invalid calendar timestamp"));
    return *micros;
}

// For b above zero the result lies in 0 to b - 1, also for instants before 1970: a = -30 and b =
// 60 leave the remainder -30, which becomes 30.
qint64 floorMod(qint64 a, qint64 b)
{
    const qint64 r = a % b;
    return r < 0 ? r + b : r;
}

QuantImportSpecification checkCopy(const JsonObject &spec, const QuantSchemaValidator &validator)
{
    // This comes first because the code below uses the find() results for these keys without a
    // null test.
    if (!hasExactKeys(spec, {u"instrument", u"timeframe", u"source", u"adjustment", u"volume_unit", u"acquired_at",
                             u"performance_start", u"sessions", u"calendar_version"}))
        specFault("Unknown or missing specification fields");
    const JsonObject &instrument = objectOf(spec.find(u"instrument"));
    validator.validate(u"Instrument", instrument);

    const JsonValue *source = spec.find(u"source");
    if (!source->isString())
        throw WrongKind{};
    const JsonValue *version = spec.find(u"calendar_version");
    const QString timeframe = spec.value(u"timeframe").toString();
    // An unknown timeframe gives 0, which is refused below before the length serves as a divisor.
    const qint64 seconds = QuantImportSpecification::timeframeSeconds(timeframe);
    if (!isText(instrument, u"timezone", u"UTC") || !isText(instrument, u"calendar_id", u"csv-utc-sessions-v1")
        || !version->isInteger() || version->asNumber().toInt64() != 1
        || !isText(spec, u"adjustment", u"raw-no-actions") || !isText(spec, u"volume_unit", u"base_quantity")
        || source->asString().trimmed().isEmpty() || source->asString().size() > 512 || seconds == 0)
        specFault("Unsupported or unspecified source, units, calendar or adjustment");

    QuantImportSpecification checked;
    const qint64 acquiredAt = timestamp(validator, spec.find(u"acquired_at"));
    checked.performanceStart = timestamp(validator, spec.find(u"performance_start"));

    const JsonValue *sessions = spec.find(u"sessions");
    if (!sessions->isArray() || sessions->asArray().isEmpty()
        || sessions->asArray().size() > QuantImportSpecification::kMaxSessions)
        specFault("Explicit sessions are required");

    const qint64 frame = seconds * kMicrosPerSecond;
    std::optional<qint64> previousClose;
    qsizetype expectedCount = 0;
    for (const JsonValue &entry : sessions->asArray()) {
        const JsonObject &session = objectOf(&entry);
        if (!hasExactKeys(session, {u"open", u"close"}))
            specFault("Unknown or missing specification fields");
        const qint64 open = timestamp(validator, session.find(u"open"));
        const qint64 close = timestamp(validator, session.find(u"close"));
        // A session may open exactly where the last one closed. Its length and its open must both
        // be whole multiples of the frame, counted from the epoch: 09:15 to 10:15 gives 4 bars of
        // 15m, but is refused for 1h because 09:15 is not on the hour.
        if (open >= close || (previousClose && open < *previousClose) || floorMod(close - open, frame) != 0
            || floorMod(open, frame) != 0)
            specFault("Sessions must be sorted, non-overlapping and aligned");
        expectedCount += (close - open) / frame;
        // Tested before the session's bars are built, so one very long session cannot fill memory
        // first.
        if (expectedCount > QuantImportSpecification::kMaxExpectedBars)
            throw QuantDataError(QStringLiteral("DATA_LIMIT"), QStringLiteral("Too many expected bars"));
        for (qint64 barOpen = open; barOpen < close; barOpen += frame)
            checked.expectedBars.push_back({barOpen, barOpen + frame});
        previousClose = close;
    }
    // back() has an element: there is at least one session, and each accepted one holds at least
    // one frame. Acquisition may fall exactly on the last close.
    if (acquiredAt < checked.expectedBars.back().close || checked.expectedIndex(checked.performanceStart) < 0)
        specFault("Acquisition precedes data or performance start is not a bar open");

    checked.specification = spec;
    checked.instrumentId = instrument.value(u"instrument_id").toString();
    checked.timeframe = timeframe;
    checked.priceStep = instrument.value(u"price_step").toString();
    return checked;
}

} // namespace

// The binary search needs expectedBars in ascending open order. An instant inside a bar or in a
// gap between sessions lands on a later bar or on the end, and the equality test turns that into
// -1.
qsizetype QuantImportSpecification::expectedIndex(qint64 open) const
{
    const auto place = std::lower_bound(expectedBars.begin(), expectedBars.end(), open,
                                        [](const QuantExpectedBar &bar, qint64 instant) { return bar.open < instant; });
    return place != expectedBars.end() && place->open == open ? qsizetype(place - expectedBars.begin()) : -1;
}

qint64 QuantImportSpecification::timeframeSeconds(const QString &timeframe)
{
    static const QHash<QString, qint64> seconds{
        {QStringLiteral("1m"), 60},    {QStringLiteral("5m"), 300},    {QStringLiteral("15m"), 900},
        {QStringLiteral("30m"), 1800}, {QStringLiteral("1h"), 3600},   {QStringLiteral("4h"), 14400},
        {QStringLiteral("1d"), 86400},
    };
    return seconds.value(timeframe, 0);
}

QuantImportSpecification QuantImportSpecification::check(const JsonValue &specification,
                                                         const QuantSchemaValidator &validator)
{
    // Declared outside the try blocks because checkCopy() works on a reference into it.
    JsonValue copy;
    try {
        copy = quantJsonClone(specification);
    } catch (const FormatException &) {
        specFault("Specification must use interoperable JSON types");
    }
    try {
        return checkCopy(objectOf(&copy), validator);
    } catch (const QuantContractViolation &violation) {
        throw QuantDataError(QStringLiteral("DATA_SPEC"), violation.message());
    } catch (const WrongKind &) {
        specFault("Invalid specification types");
    }
}

} // namespace tavrin
