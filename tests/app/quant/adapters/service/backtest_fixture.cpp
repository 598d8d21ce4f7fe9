/*
 * Sets up backtests for the service tests: it generates one-minute bars as CSV with a matching
 * specification, opens a service whose strategies run a test's own script, and loads both into it.
 * The usual path is openBacktestService, then prepareBacktest for the dataset and strategy ids,
 * then awaitSettledRun once a run has been started. The CSV and the specification take their times
 * from the same helper, so they agree only when given the same number of bars.
 */
#include "backtest_fixture.h"

#include "app/quant/adapters/dataset_store_fixture.h"
#include "app/quant/adapters/quant_dataset_repository.h"
#include "app/quant/adapters/service/quant_host_assets.h"
#include "app/quant/market/market_fixture.h"
#include "app/quant/persistence/quant_encoding.h"
#include "support/test_support.h"

#include <QDateTime>

namespace tavrin::servicetest {

using namespace Qt::StringLiterals;

namespace {

// Widened to 64 bits before multiplying, so a large minute cannot overflow. Minute 5 lies 300
// seconds after minute 0.
QString minuteText(int minute)
{
    return QDateTime::fromSecsSinceEpoch(1767225600 + qint64(minute) * 60, Qt::UTC).toString(Qt::ISODate);
}

} // namespace

// Each entry holds open, high, low and close separated by single spaces; fewer than four parts
// would index past the end. Bar i closes when bar i + 1 opens, so three entries cover minutes 0 to
// 3 without a gap. An empty list yields just the header.
QByteArray barsCsv(const QStringList &prices)
{
    QByteArray text = "instrument_id,timeframe,open_time,close_time,open,high,low,close,volume,is_closed\n";
    for (int i = 0; i < prices.size(); ++i) {
        const QStringList ohlc = prices.at(i).split(u' ');
        text += u"BTC-USDT,1m,%1,%2,%3,%4,%5,%6,2.5,true\n"_s.arg(minuteText(i), minuteText(i + 1), ohlc.at(0),
                                                                 ohlc.at(1), ohlc.at(2), ohlc.at(3))
                    .toUtf8();
    }
    return text;
}

// The single session ends at the close of the last bar, and acquired_at is set to that same
// moment.
QString barsSpecification(int barCount)
{
    JsonObject specification = markettest::specification();
    specification.insert(u"sessions"_s, JsonArray{JsonObject{{u"open"_s, minuteText(0)}, {u"close"_s, minuteText(barCount)}}});
    specification.insert(u"acquired_at"_s, minuteText(barCount));
    return quantCanonical(specification);
}

// Flat within a bar, not across bars: the price climbs from 100 to 199 and is back at 100 for bar
// 100.
QStringList flatPrices(int count)
{
    QStringList prices;
    for (int i = 0; i < count; ++i) {
        const QString price = QString::number(100 + i % 100);
        prices.append(QStringList{price, price, price, price}.join(u' '));
    }
    return prices;
}

// The count goes up before the script runs, so a script called for a bar sees that bar included.
// Other phases see the count unchanged.
void ScriptedStrategy::onCallback(const QuantStrategyCall &call, QuantStrategyContext &context)
{
    if (call.phase == u"bar")
        ++bars_;
    script_(call, context, bars_);
}

JsonObject marketOrder(const QString &clientId, const QString &side, const QString &quantity)
{
    return JsonObject{{u"client_order_id"_s, clientId}, {u"side"_s, side}, {u"kind"_s, "market"}, {u"quantity"_s, quantity}};
}

std::shared_ptr<QuantApplicationService> openBacktestService(const QString &hostDirectory,
                                                             ScriptedStrategy::Script script)
{
    // The factory ignores the plan and makes a new strategy per call, each with its own bar count.
    // Whatever the script captured by reference is shared between them.
    auto runtime = std::make_shared<QuantProgramRuntime>(
        [script](const QuantPythonPlan &) { return std::make_unique<ScriptedStrategy>(script); });
    return QuantApplicationService::create(
        hostDirectory, {.assets = quantHostAssets(), .runtime = runtime,
                        .environments = std::make_shared<FileEnvironmentCheck>()});
}

PreparedBacktest prepareBacktest(QuantApplicationService &service, const QString &folder, const QStringList &prices)
{
    return prepareBacktest(service, folder, prices, strategyDraft(), pythonEnvironment());
}

PreparedBacktest prepareBacktest(QuantApplicationService &service, const QString &folder, const QStringList &prices,
                                 QuantStrategyDraft draft, const JsonObject &environment)
{
    const QString csv = folder + u"/bars.csv"_s;
    storetest::writeFile(csv, barsCsv(prices));
    test::runTask(service.datasets().importFile(csv, barsSpecification(int(prices.size()))));
    // Has to match the instrument_id column that barsCsv writes. The draft is a copy, so the
    // caller's stays as it was.
    draft.instrumentId = u"BTC-USDT"_s;
    const QString strategyId = service.saveStrategy(draft);
    test::runTask(service.selectEnvironment(environment));
    // Takes the first dataset listed, so this suits a service that holds no other.
    return {service.datasets().items().at(0).asObject().value(u"dataset_id").toString(), strategyId};
}

// A final state alone is not enough: a COMPLETED run that still holds its slot, or whose cleanup
// is unconfirmed, keeps the wait going. So does a run not listed yet.
JsonObject awaitSettledRun(QuantApplicationService &service, const QString &runId)
{
    JsonObject found;
    const auto settled = [&] {
        for (const JsonValue &run : service.runs()) {
            const JsonObject &record = run.asObject();
            if (record.value(u"run_id").toString() != runId)
                continue;
            // Stored before the state is judged, so the caller gets the record from the latest
            // poll that saw the run.
            found = record;
            const QString state = record.value(u"state").toString();
            return (state == u"COMPLETED" || state == u"STOPPED" || state == u"FAILED") &&
                   record.value(u"cleanup_confirmed").toBool() && !record.value(u"slot_held").toBool();
        }
        return false;
    };
    test::waitUntil(settled, 60000);
    return found;
}

} // namespace tavrin::servicetest
