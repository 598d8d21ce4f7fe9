/*
 * Supplies the market tests with a schema-backed CSV provider, valid import settings and CSV text
 * that fits them. The schema text and the provider are built on first use and then shared, the
 * provider from the text. Bar lines and settings agree on product, timeframe and session, so a
 * test can alter one value and watch how the import answers.
 */
#include "market_fixture.h"

#include "app/quant/contracts/strict_json.h"
#include "app/quant/market/quant_data_error.h"
#include "app/utils/errors/exceptions.h"

#include <QFile>

// Q_INIT_RESOURCE declares a function of its own and has to be expanded outside any namespace,
// hence this helper at global scope.
static void initQuantContractResourcesForMarket()
{
    Q_INIT_RESOURCE(quant_contracts);
}

namespace tavrin::markettest {

const QString &schemaJson()
{
    // If the lambda throws, the static stays uninitialised and the next call tries again.
    static const QString text = [] {
        initQuantContractResourcesForMarket();
        QFile file(QStringLiteral(":/assets/quant_host/schema.json"));
        if (!file.open(QIODevice::ReadOnly))
            throw StateError(QStringLiteral("contract schema missing"));
        return QString::fromUtf8(file.readAll());
    }();
    return text;
}

const QuantCsvHistoricalDataProvider &provider()
{
    static const QuantCsvHistoricalDataProvider instance = [] {
        const JsonObject document = decodeQuantJson(schemaJson()).asObject();
        return QuantCsvHistoricalDataProvider(
            QuantSchemaValidator(QuantCsvHistoricalDataProvider::historicalSchema(document)));
    }();
    return instance;
}

JsonObject session(const char *open, const char *close)
{
    return JsonObject{{QStringLiteral("open"), open}, {QStringLiteral("close"), close}};
}

JsonObject specification()
{
    const JsonObject instrument{
        {QStringLiteral("instrument_id"), "BTC-USDT"},   {QStringLiteral("quote_currency"), "USDT"},
        {QStringLiteral("price_step"), "0.01"},          {QStringLiteral("quantity_step"), "0.001"},
        {QStringLiteral("money_step"), "0.01"},          {QStringLiteral("minimum_quantity"), "0.001"},
        {QStringLiteral("minimum_notional"), "1"},       {QStringLiteral("timezone"), "UTC"},
        {QStringLiteral("calendar_id"), "csv-utc-sessions-v1"},
    };
    return JsonObject{
        {QStringLiteral("instrument"), instrument},
        {QStringLiteral("timeframe"), "1m"},
        {QStringLiteral("source"), "exchange export"},
        {QStringLiteral("adjustment"), "raw-no-actions"},
        {QStringLiteral("volume_unit"), "base_quantity"},
        {QStringLiteral("acquired_at"), "2026-01-01T00:03:00Z"},
        {QStringLiteral("performance_start"), "2026-01-01T00:00:00Z"},
        {QStringLiteral("sessions"), JsonArray{session("2026-01-01T00:00:00Z", "2026-01-01T00:03:00Z")}},
        {QStringLiteral("calendar_version"), 1},
    };
}

QString barLine(int minute, const QString &price)
{
    // Minute 1 gives 00:01:00Z to 00:02:00Z, and the one price fills open, high, low and close.
    // Keep minute within 0 to 58, because 59 would write a close time of 00:60.
    return QStringLiteral("BTC-USDT,1m,2026-01-01T00:%1:00Z,2026-01-01T00:%2:00Z,%3,%3,%3,%3,2.5,true")
        .arg(minute, 2, 10, QLatin1Char('0'))
        .arg(minute + 1, 2, 10, QLatin1Char('0'))
        .arg(price);
}

QByteArray csv(const QStringList &lines)
{
    // An empty list leaves the header alone, which tests use as a file without bars.
    QString text = QStringLiteral("instrument_id,timeframe,open_time,close_time,open,high,low,close,volume,is_closed\n");
    for (const QString &line : lines)
        text += line + QLatin1Char('\n');
    return text.toUtf8();
}

QByteArray threeBars()
{
    return csv({barLine(0), barLine(1), barLine(2)});
}

QString dataError(const std::function<void()> &f)
{
    // Only QuantDataError becomes text. Other exceptions pass through to the caller, so tests
    // expecting those use EXPECT_THROW.
    try {
        f();
        return QStringLiteral("ok");
    } catch (const QuantDataError &error) {
        return error.toString();
    }
}

} // namespace tavrin::markettest
