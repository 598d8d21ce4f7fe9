/*
 * Builds a fixed series of one-minute bars in memory and derives an identity from its content.
 * Times and prices are constants, so repeated builds are equal and give the same digest. id()
 * hashes the object it is handed and does not build one itself, so it has to be given the very
 * snapshot whose bars are used.
 */
#include "app/quant/market/quant_example_bars.h"

#include "app/quant/market/quant_market_time.h"
#include "app/quant/persistence/quant_encoding.h"

#include <array>

namespace tavrin {

namespace {

constexpr qint64 kFirstOpenMicros = 1767225600LL * 1000000; // 2026-01-01T00:00:00Z
constexpr qint64 kMinuteMicros = 60LL * 1000000;

} // namespace

JsonObject QuantExampleBars::snapshot()
{
    static constexpr std::array<const char *, 8> prices{"100", "102", "101", "104", "103", "105", "102", "106"};
    JsonArray bars;
    for (std::size_t i = 0; i < prices.size(); ++i) {
        // Each close is the next bar's open, so the series has no gaps: the last bar, i = 7, runs
        // from 00:07 to 00:08.
        const qint64 open = kFirstOpenMicros + static_cast<qint64>(i) * kMinuteMicros;
        const QString price = QString::fromLatin1(prices[i]);
        bars.append(JsonObject{
            {QStringLiteral("instrument_id"), QStringLiteral("TEST")},
            {QStringLiteral("timeframe"), QStringLiteral("1m")},
            {QStringLiteral("open_time"), QuantMarketTime::normalised(open)},
            {QStringLiteral("close_time"), QuantMarketTime::normalised(open + kMinuteMicros)},
            {QStringLiteral("open"), price},
            {QStringLiteral("high"), price},
            {QStringLiteral("low"), price},
            {QStringLiteral("close"), price},
            {QStringLiteral("volume"), QStringLiteral("1")},
            {QStringLiteral("is_closed"), true},
            {QStringLiteral("is_warmup"), false},
        });
    }
    return JsonObject{
        {QStringLiteral("version"), 1},
        {QStringLiteral("source"), QStringLiteral("built-in-synthetic-example")},
        {QStringLiteral("bars"), bars},
    };
}

QString QuantExampleBars::id(const JsonObject &snapshot)
{
    return QStringLiteral("p1:synthetic-bars:v1:") + quantDigest(snapshot);
}

} // namespace tavrin
