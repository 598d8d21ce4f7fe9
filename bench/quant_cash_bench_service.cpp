/*
 * Sets up a quant service in a temporary folder and drives cash backtests on it, with a compiled
 * strategy standing in for the Python program. The constructor does the setup once: it generates a
 * CSV, imports it and keeps the dataset and strategy ids, which every later run shares. A run then
 * goes through start, waitSettled and readResult in that order, since start hands back an id while
 * the bars are still to be played. Tasks are awaited on the calling thread, so a QCoreApplication
 * must exist first.
 */
#include "quant_cash_bench_service.h"

#include "app/quant/adapters/quant_dataset_repository.h"
#include "app/quant/adapters/replay/quant_replay_task.h"
#include "app/quant/adapters/run/quant_program_runtime.h"
#include "app/quant/adapters/service/quant_environment_operations.h"
#include "app/quant/adapters/service/quant_host_assets.h"
#include "app/quant/persistence/quant_encoding.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFile>

#include <QCoroTask>

#include <algorithm>

namespace tavrin::cashbench {

namespace {

// Hands the environment back as its own verification, so the interpreter path chosen in the
// constructor is not run here.
class AcceptingEnvironments final : public QuantEnvironmentOperations {
public:
    QCoro::Task<JsonObject> verify(JsonObject environment) override { co_return environment; }
};

class TradeEveryHundredBars final : public QuantStrategyProgram {
public:
    void onCallback(const QuantStrategyCall &call, QuantStrategyContext &context) override
    {
        // Other phases must not advance the count, or the orders would move off their bars.
        if (call.phase != u"bar")
            return;
        const int bar = bars_++;
        if (bar % 100 != 0)
            return;
        // Bar 0 buys as "o0", bar 100 sells as "o100", bar 200 buys again. The bar number keeps
        // the ids distinct within a run, and the position never needs to exceed one unit.
        context.request(QStringLiteral("context.submit_order"),
                        JsonObject{{QStringLiteral("client_order_id"), QStringLiteral("o%1").arg(bar)},
                                   {QStringLiteral("side"), bar % 200 == 0 ? "buy" : "sell"},
                                   {QStringLiteral("kind"), "market"},
                                   {QStringLiteral("quantity"), "1"}});
    }

private:
    int bars_ = 0;
};

// Blocks the caller but keeps its event loop turning until the task ends, so timers on this thread
// still tick during a stage.
template <typename T>
T awaited(QCoro::Task<T> task)
{
    return QCoro::waitFor(std::move(task));
}

// The open time of bar i, and equally the close time of bar i - 1. Taking all times from here
// leaves no gap or overlap between bars.
QString benchMinute(int i)
{
    return QDateTime::fromSecsSinceEpoch(1767225600 + qint64(i) * 60, Qt::UTC).toString(Qt::ISODate);
}

QByteArray benchCsv(int bars)
{
    QByteArray text = "instrument_id,timeframe,open_time,close_time,open,high,low,close,volume,is_closed\n";
    // A row takes 85 bytes, so the spare 11 a bar also cover the header once there are a few bars,
    // and the text grows without reallocation.
    text.reserve(qsizetype(bars) * 96);
    for (int i = 0; i < bars; ++i) {
        // Prices run 100.5, 107.5, 114.5 and so on up to 149.5, and repeat after 50 bars. As 50
        // divides the 100 bars between orders, each order is placed at the same point of the
        // cycle.
        const QByteArray price = QByteArray::number(100 + (i * 7) % 50) + ".5";
        text += "BTC-USDT,1m," + benchMinute(i).toLatin1() + ',' + benchMinute(i + 1).toLatin1() + ',' + price + ',' +
                price + ',' + price + ',' + price + ",1,true\n";
    }
    return text;
}

// The single session must span exactly the rows benchCsv writes: from the open of bar 0 to the
// close of the last bar, which is benchMinute(bars).
QString benchSpecification(int bars)
{
    const JsonObject instrument{{QStringLiteral("instrument_id"), "BTC-USDT"}, {QStringLiteral("quote_currency"), "USDT"},
                                {QStringLiteral("price_step"), "0.01"},       {QStringLiteral("quantity_step"), "0.001"},
                                {QStringLiteral("money_step"), "0.01"},       {QStringLiteral("minimum_quantity"), "0.001"},
                                {QStringLiteral("minimum_notional"), "1"},    {QStringLiteral("timezone"), "UTC"},
                                {QStringLiteral("calendar_id"), "csv-utc-sessions-v1"}};
    return quantCanonical(JsonObject{
        {QStringLiteral("instrument"), instrument},
        {QStringLiteral("timeframe"), "1m"},
        {QStringLiteral("source"), "bench"},
        {QStringLiteral("adjustment"), "raw-no-actions"},
        {QStringLiteral("volume_unit"), "base_quantity"},
        {QStringLiteral("acquired_at"), benchMinute(bars)},
        {QStringLiteral("performance_start"), benchMinute(0)},
        {QStringLiteral("sessions"),
         JsonArray{JsonObject{{QStringLiteral("open"), benchMinute(0)}, {QStringLiteral("close"), benchMinute(bars)}}}},
        {QStringLiteral("calendar_version"), 1}});
}

} // namespace

// host_ is built from folder_, so folder_ has to stay declared before it in the class.
CashBenchService::CashBenchService(int bars) : bars_(bars), host_(folder_.filePath(QStringLiteral("host-v1")))
{
    // A new program for each call, so bars_ starts at 0 every time. One shared after a 300-bar run
    // would open the next run with a sell.
    auto runtime = std::make_shared<QuantProgramRuntime>(
        [](const QuantPythonPlan &) { return std::make_unique<TradeEveryHundredBars>(); });
    QuantApplicationService::Parts parts;
    parts.assets = quantHostAssets();
    parts.runtime = runtime;
    parts.environments = std::make_shared<AcceptingEnvironments>();
    service_ = QuantApplicationService::create(host_, std::move(parts));

    QFile file(folder_.filePath(QStringLiteral("bars.csv")));
    file.open(QIODevice::WriteOnly);
    file.write(benchCsv(bars_));
    // Closed before the import, so that buffered rows are on disk when the file is read by name.
    file.close();
    awaited(service_->datasets().importFile(file.fileName(), benchSpecification(bars_)));
    // The host folder is new, so the dataset just imported is the first in the list.
    datasetId_ = service_->datasets().items().at(0).asObject().value(u"dataset_id").toString();
    QuantStrategyDraft draft;
    draft.className = QStringLiteral("Strategy");
    draft.instrumentId = QStringLiteral("BTC-USDT");
    draft.name = QStringLiteral("bench");
    // The runtime above ignores the plan it is given, so this text does not decide the trades.
    draft.source = QStringLiteral("class Strategy: pass");
    draft.timeframe = QStringLiteral("1m");
    strategyId_ = service_->saveStrategy(draft);
    awaited(service_->selectEnvironment(JsonObject{{QStringLiteral("kind"), "bundled"},
                                                   {QStringLiteral("binding_id"), "bundle:bench"},
                                                   {QStringLiteral("python"), "/usr/bin/python3"}}));
}

// Shutdown is awaited while the members still exist; service_ is then released before folder_,
// declared earlier, deletes the files.
CashBenchService::~CashBenchService()
{
    awaited(service_->shutdown());
}

QString CashBenchService::start()
{
    const JsonObject settings{{QStringLiteral("initial_cash"), "100000"}, {QStringLiteral("buy_fee_rate"), "0.001"},
                              {QStringLiteral("sell_fee_rate"), "0.001"}, {QStringLiteral("minimum_fee"), "0.1"},
                              {QStringLiteral("slippage_bps"), "5"}};
    // The end is the close of the last bar: with 200 bars, minute 200, where bar 199 closes.
    const JsonObject range{{QStringLiteral("start"), benchMinute(0)}, {QStringLiteral("end"), benchMinute(bars_)},
                           {QStringLiteral("warmup_bars"), 0}};
    return awaited(service_->startCashBacktest(strategyId_, datasetId_, settings,
                                               QuantBacktestAccount::standard(QStringLiteral("USDT")), range));
}

JsonObject CashBenchService::runRecord(const QString &runId) const
{
    for (const JsonValue &run : service_->runs()) {
        if (run.isObject() && run.asObject().value(u"run_id").toString() == runId)
            return run.asObject();
    }
    // An id not in the list gives an empty object, which settled reads as not settled.
    return {};
}

// Any state but RUNNING and STARTING counts as ended, a failed run's too, so callers must check
// the result themselves.
bool CashBenchService::settled(const QString &runId) const
{
    const JsonObject record = runRecord(runId);
    const QString state = record.value(u"state").toString();
    return !record.isEmpty() && state != u"RUNNING" && state != u"STARTING" &&
           record.value(u"cleanup_confirmed").toBool() && !record.value(u"slot_held").toBool();
}

// Has no time limit: an id the service never lists keeps it waiting. A run already settled returns
// at once, because changed starts true.
void CashBenchService::waitSettled(const QString &runId)
{
    // Read again only when the service says something changed.
    bool changed = true;
    const Subscription following = service_->changes().subscribe([&] { changed = true; });
    while (!(changed && settled(runId))) {
        // Cleared before the events are processed; clearing it afterwards would lose a change
        // reported meanwhile.
        changed = false;
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    }
}

JsonObject CashBenchService::readResult(const QString &runId)
{
    std::shared_ptr<QuantReplayTask> read = service_->startCashResultRead(runId);
    const JsonObject result = awaited(read->result());
    // Awaited before returning, so the read's cleanup falls inside the caller's timing and not
    // into the next stage.
    awaited(read->cleanup());
    return result;
}

int CashBenchService::expectedFills() const
{
    // With 5,000 bars, orders fall on bars 0, 100 and so on to 4,900, which makes 50 fills. With
    // 200,000 the quotient is 2,000, held to the 1,000 orders a book takes. Must change together
    // with the strategy's spacing.
    return std::min(bars_ / 100, 1000);
}

} // namespace tavrin::cashbench
