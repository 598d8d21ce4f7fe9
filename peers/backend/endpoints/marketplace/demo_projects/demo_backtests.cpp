/*
 * Runs a strategy draft over a generated price series and packs the outcome as a marketplace
 * backtest record. The composition is frozen into a request, the engine turns request and bars
 * into a report text, and report, request and a description of the bars go into the record
 * together. A draft that cannot be run gives nothing, while a record that fails its check ends the
 * process.
 */
#include "demo_backtests.h"

#include "app/modules/home/workbench/marketplace/market_backtest_record.h"
#include "app/modules/home/workbench/marketplace/market_backtest_submission.h"
#include "app/modules/home/workbench/strategy/compile/composition_run_compiler.h"
#include "app/modules/home/workbench/strategy/draft/visual_strategy_document.h"
#include "app/quant/persistence/quant_encoding.h"
#include "app/quant/ziv/ziv_frozen_input.h"
#include "app/quant/ziv/ziv_report_tables.h"
#include "app/utils/format/decimal_text.h"
#include "app/utils/json/json_parser.h"
#include "quant_engine/engine_failure.h"
#include "quant_engine/strategy/backtest_run.h"

#include <QDateTime>

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace tavrin {

namespace {

// Sets both the length of the series and the end_ns of the stream: 1500 hourly bars are 62.5 days.
constexpr int barCount = 1500;
const QString instrument = QStringLiteral("BTC-USDT");

// UTC keeps the bar times and the nanosecond bounds independent of the time zone of the machine
// that runs this.
QDateTime demoStart() { return QDateTime(QDate(2024, 1, 1), QTime(0, 0), Qt::UTC); }

// A fixed, seeded series: two slow waves over a drift, with a little
// deterministic noise, so that the templates' crossings trade.
QString demoBars()
{
    QString csv = QStringLiteral("instrument_id,timeframe,open_time,close_time,open,high,low,close,volume,is_closed\n");
    const QDateTime start = demoStart();
    quint32 seed = 20240101;
    double previous = 42000;
    for (int i = 0; i < barCount; ++i) {
        // Unsigned 32-bit arithmetic wraps around by definition, so the sequence is the same on
        // each platform. The upper 24 bits, scaled to 0 up to 1, give a noise from -60 to just
        // under 60.
        seed = seed * 1664525u + 1013904223u;
        const double noise = (double(seed >> 8) / double(1u << 24) - 0.5) * 120;
        // The waves repeat after about 440 and 82 bars; the drift adds about 18 percent by the
        // last bar.
        const double close = 42000 * (1 + 0.12 * std::sin(i / 70.0) + 0.05 * std::sin(i / 13.0) + 0.00012 * i) + noise;
        // Each bar opens at the close before it, so the series has no gaps; the first opens at
        // 42000.
        const double open = previous;
        // High and low lie 35 to 55 outside the body, so they enclose open and close even after
        // rounding to two decimals.
        const double high = std::max(open, close) + 35 + std::abs(noise) / 3;
        const double low = std::min(open, close) - 35 - std::abs(noise) / 3;
        const QDateTime opened = start.addSecs(qint64(i) * 3600);
        // The values must follow the column order of the header line. A bar closes one millisecond
        // before the next opens (00:00:00 to 00:59:59.999), hence the format with milliseconds for
        // the close time.
        csv += instrument + QStringLiteral(",1h,") + opened.toString(Qt::ISODate) + QLatin1Char(',')
             + opened.addMSecs(3599999).toString(Qt::ISODateWithMs) + QLatin1Char(',') + doubleFixedText(open, 2) + QLatin1Char(',')
             + doubleFixedText(high, 2) + QLatin1Char(',') + doubleFixedText(low, 2) + QLatin1Char(',') + doubleFixedText(close, 2)
             + QLatin1Char(',') + doubleFixedText(12 + 4 * std::sin(i / 5.0), 4) + QStringLiteral(",true\n");
        previous = close;
    }
    return csv;
}

// Six zeros appended to the milliseconds make nanoseconds without any arithmetic: 1704067200000
// becomes 1704067200000000000.
QString nanos(const QDateTime &time) { return QString::number(time.toMSecsSinceEpoch()) + QStringLiteral("000000"); }

} // namespace

std::optional<JsonObject> demoBacktest(const VisualStrategyDocument &draft, const QString &contents, const QString &name)
{
    const StrategyComposition *composition = draft.composition();
    if (!composition)
        return std::nullopt;
    // Built on the first call and kept, so all drafts are run over the same bars.
    static const QString csv = demoBars();
    JsonObject request;
    try {
        request = CompositionRunCompiler::freeze(*composition);
    } catch (const std::exception &error) {
        std::fprintf(stderr, "marketplace-demo-projects: %s does not compile: %s\n", qPrintable(name), error.what());
        return std::nullopt;
    }
    QByteArray text;
    try {
        const StrategyModel model = StrategyModel::read(request, QStringLiteral("$"));
        const FrozenBars bars = FrozenBars::read(csv, QStringLiteral("$.bars"));
        BacktestRun::Progress progress;
        text = BacktestRun(model, bars, QStringLiteral("$")).report(progress);
    } catch (const EngineFailure &) {
        std::fprintf(stderr, "marketplace-demo-projects: the engine refused %s\n", qPrintable(name));
        return std::nullopt;
    }
    const QDateTime start = demoStart();
    // Hashes the same text that the stream below carries as its csv; the two must not drift apart.
    const QString sha = quantSha256(QByteArrayView(csv.toUtf8()));
    const JsonObject spec{{QStringLiteral("dataset_id"), QStringLiteral("demo.btc-usdt.1h")},
                          {QStringLiteral("snapshot_sha256"), sha},
                          {QStringLiteral("instrument"), JsonObject{{QStringLiteral("id"), instrument}}},
                          {QStringLiteral("timeframe"), JsonObject{{QStringLiteral("id"), QStringLiteral("1h")}}}};
    // The end is the open time of the bar that would follow the last one, one millisecond after
    // the last close.
    const JsonObject stream{{QStringLiteral("id"), QStringLiteral("main")},
                            {QStringLiteral("csv"), csv},
                            {QStringLiteral("history_spec"), spec},
                            {QStringLiteral("start_ns"), nanos(start)},
                            {QStringLiteral("end_ns"), nanos(start.addSecs(qint64(barCount) * 3600))},
                            {QStringLiteral("warmup_bars"), 0}};
    // The id is a digest of the strategy part alone, so the rest of the request does not affect
    // it.
    const JsonObject stored{{QStringLiteral("semantic_id"), quantDigest(request.value(u"strategy"))},
                            {QStringLiteral("engine_request"), request}};
    const MarketBacktestRun run{zivReadableReport(Json::parse(QByteArrayView(text)).toObject()), stored, zivRunInput(stream),
                                QStringLiteral("run:demo:") + name + QStringLiteral(":engine"), QStringLiteral("2024-03-01T08:00:00.000Z")};
    JsonObject record = MarketBacktestRecord::build(run, contents);
    try {
        // Exits instead of returning nothing: the generator writes its output only after all
        // drafts are encoded, so a bad record leaves no new source file behind.
        MarketBacktestSubmission::validate(record, contents);
    } catch (const std::exception &error) {
        std::fprintf(stderr, "marketplace-demo-projects: the record of %s fails its check: %s\n", qPrintable(name), error.what());
        std::exit(1);
    }
    return record;
}

} // namespace tavrin
