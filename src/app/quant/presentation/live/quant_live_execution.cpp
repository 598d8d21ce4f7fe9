/*
 * Runs a strategy live: it warms the engine up on past market data, then sends it new events and
 * carries out the intents it answers with. Once `startRun` has finished, a timer drives
 * `pollOnce`; in feed mode a listener also fills the backlog, which `drainBacklog` empties batch
 * by batch. The coroutines share one `State`, whose in-flight slot holds at most one poll or
 * drain. A run is known by its generation, which `stopRun` raises, so work resuming after a wait
 * checks it before going on. A failed poll or drain ends in `failRun`, which stops the run.
 */
#include "app/quant/presentation/live/quant_live_execution.h"

#include "app/data/providers/api_provider.h"
#include "app/dataSdk/utils/http_util.h"
#include "app/modules/home/workbench/strategy/bindings/composition_data_bindings.h"
#include "app/modules/home/workbench/strategy/document/strategy_composition.h"
#include "app/quant/presentation/live/quant_live_market_data.h"
#include "app/quant/presentation/live/quant_live_model.h"
#include "app/quant/presentation/live/quant_live_orders.h"
#include "app/quant/presentation/live/quant_live_python.h"
#include "app/quant/presentation/live/quant_live_run.h"
#include "app/quant/presentation/live/quant_monitor_logs.h"
#include "app/services/account/account_session.h"
#include "app/utils/async/detached_task.h"
#include "app/utils/async/shared_operation.h"
#include "app/utils/clock/clock.h"
#include "app/utils/errors/exceptions.h"
#include "app/utils/reactive/listener_list.h"
#include "app/modules/home/workbench/strategy/validation/composition_issues.h"

#include <chrono>

namespace tavrin {

// Coroutines hold this by shared pointer, so it outlives the `QuantLiveExecution` object while a
// wait is pending. Timer, feed and subscription callbacks hold it weakly and do nothing once it is
// gone.
struct QuantLiveExecution::State : QuantLiveRun {
    State(QuantLivePositionsMonitor &positions, QuantLiveProductSelection &products, QuantMonitorLogs &logs,
          EngineCall call)
        : QuantLiveRun(positions, products, logs), engineCall(std::move(call))
    {
    }

    EngineCall engineCall;
    // Stays set through the cleanup of a failed start, so a second start cannot overlap it.
    bool starting = false;
    QString status = QStringLiteral("已停止");
    // Counts bars in plain mode and events in feed mode, those of the warm-up included.
    qint64 processedCount = 0;
    // In plain mode this is the open time of the last bar; in feed mode it is the time of the last
    // event of a batch.
    std::optional<qint64> lastBarAt;
    bool feedMode = false;
    std::unique_ptr<QuantLiveMarketData> marketFeed;
    QList<QList<QuantLiveMarketEvent>> backlog;
    // The poll or drain at work. It is shared so that a poll and a stop can both wait for the same
    // work.
    std::optional<SharedOperation<void>> inFlight;
    Timer pollTimer;
    // The engine session. `stopRun` takes it out of the state before closing it, so two
    // overlapping stops do not both close it.
    std::optional<QString> handle;
    QuantLiveRequestClock requestClock;
    // Account, market, ticker and project of the last run that got this far; it decides whether a
    // new run keeps the owned orders.
    std::optional<QString> scopeKey;
    qint64 compositionRevision = 0;
    QuantLiveChart chart;
    std::shared_ptr<QuantLivePython> python;
    std::vector<Subscription> following;
    ListenerList<> listeners;
};

namespace {

using State = QuantLiveExecution::State;
using StatePtr = std::shared_ptr<State>;

const QString kSessionGone = QStringLiteral("策略会话已停止或账户、产品发生变化");
const QString kStale = QStringLiteral("行情中断或收盘数据过期，策略已停止；不会补下历史订单");

qint64 clockNowMs() { return Clock::current().nowMs(); }

// A log message's pieces as the run log shows them: each piece is
// translated on its own when shown, so that data (names, tickers, times)
// stays as it is and each fixed piece is a key of the translation tables.
QString liveLogMessage(const QStringList &pieces) { return pieces.join(QStringLiteral(" · ")); }

// A fixed piece with a count in it: the table's key with the count filled
// in, which the log's translation matches as that key's template.
QString liveLogCount(const QString &key, qint64 count)
{
    return QString(key).replace(QStringLiteral("{0}"), QString::number(count));
}

void notifyListeners(State &state)
{
    // A disposed execution still finishes its stop in the background, and that stop must not reach
    // the closed listener list.
    if (!state.disposed)
        state.listeners.notify();
}

// Throws the stored failure again to regain its type. The pointer must hold an exception, as
// rethrowing a null one is undefined.
QString failureText(std::exception_ptr failure)
{
    try {
        std::rethrow_exception(failure);
    } catch (const std::exception &error) {
        return exceptionText(error);
    } catch (...) {
        return QStringLiteral("unknown failure");
    }
}

// Copies what a request needs, so the view does not change during a wait. Take it after a snapshot
// refresh, not before, or the request carries the older account figures.
QuantLiveAccountView accountView(const State &state)
{
    QuantLiveAccountView view;
    view.ticker = state.ticker;
    view.market = state.market;
    view.positions = state.positionsMonitor.positions();
    view.ownedOrders = state.ownedOrders;
    for (auto entry = state.entryNodes.cbegin(); entry != state.entryNodes.cend(); ++entry)
        view.entryNodes.insert(entry.key(), entry.value());
    view.equity = state.equity;
    view.cash = state.cash;
    return view;
}

QCoro::Task<JsonObject> callEngine(StatePtr state, QString method, JsonObject params)
{
    // The callable and its task stay in this frame until the answer arrives. A lambda coroutine
    // reads its captures from the callable itself, which therefore has to outlive the call.
    EngineCall call = state->engineCall;
    auto answering = call(std::move(method), std::move(params));
    co_return co_await std::move(answering);
}

QuantLiveSource productSource(const State &state)
{
    return {QStringLiteral("live.0"), state.ticker, state.timeframe};
}

// The product's closed bars, oldest first, as events at their close times.
QCoro::Task<QList<QuantLiveMarketEvent>> readProductBars(StatePtr state, qint64 limit)
{
    auto reading = QuantLiveMarketData::closedBars(QuantLiveMarketData::apiFetch(state->api()), state->market,
                                                   productSource(*state), limit);
    co_return co_await std::move(reading);
}

JsonObject barEntry(const State &state, const QuantLiveMarketEvent &bar)
{
    // Events carry the close time, while `bar` expects the open time and adds the duration again.
    // A one-minute bar closing at 120000 ms goes in as 60000 and comes out as 120000 ms in
    // nanoseconds.
    return QuantLiveEngineCalls::bar(bar.timeMs - state.durationMs, state.durationMs, bar.values);
}

// A Python run's outputs join the reply first; a new plot series gives the
// chart the model with its node.
void chartHandOff(State &state, const QList<QuantLiveMarketEvent> &bars, JsonObject answer)
{
    if (state.python && state.python->decorate(answer))
        state.chart.useModel(std::make_shared<const JsonObject>(state.model));
    state.chart.accept(bars, answer);
}

QString localTime(qint64 ms)
{
    return QDateTime::fromMSecsSinceEpoch(ms).toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"));
}

// Carries out the intents one after another. With `snapshotFirst` the account is read again before
// each one, so the second intent works from a snapshot taken after the first was executed.
QCoro::Task<void> executeIntents(StatePtr state, QList<QuantLiveIntent> intents, qint64 generation, bool snapshotFirst)
{
    for (const QuantLiveIntent &intent : intents) {
        if (snapshotFirst) {
            auto refreshing = QuantLiveOrders::refreshSnapshot(state);
            co_await std::move(refreshing);
        }
        // Checked after the refresh, because the run may have been stopped during that wait and no
        // order may follow a stop.
        if (!state->current(generation))
            throw StateError(kSessionGone);
        auto executing = QuantLiveOrders::execute(state, intent, generation);
        co_await std::move(executing);
    }
}

QCoro::Task<void> stopRun(StatePtr state);

// A failure of a poll or a drain: logged and the run stopped right after,
// while it still runs; dropped once it has stopped.
void failRun(const StatePtr &state, std::exception_ptr failure)
{
    if (!state->running)
        return;
    state->log(QStringLiteral("策略执行停止"), failureText(failure), false, true);
    // With this flag cleared, `stopRun` still recognises the run as active by its session handle,
    // and so still logs the stop.
    state->running = false;
    state->pollTimer.cancel();
    notifyListeners(*state);
    // The failed operation has already left the in-flight slot, so the stop
    // goes on at once up to its first wait.
    startDetached(stopRun(state), QStringLiteral("live run stop"));
}

// Reads the latest closed bars and trades on exactly one: the bar that directly follows the last
// one processed. A poll that finds nothing new ends quietly.
QCoro::Task<void> pollPlain(StatePtr state, qint64 generation)
{
    auto reading = readProductBars(state, QuantLiveExecution::pollBars);
    const QList<QuantLiveMarketEvent> bars = co_await std::move(reading);
    state->require(generation);
    QList<QuantLiveMarketEvent> fresh;
    for (const QuantLiveMarketEvent &bar : bars) {
        // `lastBarAt` is an open time, so the bar's close time is moved back by one duration
        // before comparing.
        if (!state->lastBarAt || bar.timeMs - state->durationMs > *state->lastBarAt)
            fresh.append(bar);
    }
    if (fresh.isEmpty())
        co_return;
    const QuantLiveMarketEvent &bar = fresh.first();
    const qint64 openTime = bar.timeMs - state->durationMs;
    // After a one-minute bar opening at 10:00, only the bar opening at 10:01 is accepted. The
    // division drops the rest, so an age of 20999 ms still passes and 21000 ms stops the run. Two
    // fresh bars also stop it, since the earlier one would be traded late.
    if (fresh.size() > 1 || !state->lastBarAt || openTime != *state->lastBarAt + state->durationMs
        || (clockNowMs() - bar.timeMs) / 1000 > 20)
        throw StateError(kStale);
    auto refreshing = QuantLiveOrders::refreshSnapshot(state);
    co_await std::move(refreshing);
    state->require(generation);
    // No decision is requested while the orders or the account could not be read, or while equity
    // or cash is unknown.
    if (state->accountMonitor.ordersError() || state->accountMonitor.error() || !state->equity || !state->cash)
        throw StateError(QStringLiteral("账户快照未核验，停止交易"));
    const QuantLiveAccountView view = accountView(*state);
    auto advancing = callEngine(state, QStringLiteral("signals.advance"),
                                QuantLiveEngineCalls::advance(*state->handle, true, JsonArray{barEntry(*state, bar)},
                                                              QuantLiveEngineCalls::account(view, true),
                                                              QuantLiveEngineCalls::positions(view, true, state->python != nullptr)));
    const JsonObject answer = co_await std::move(advancing);
    state->require(generation);
    // The bar counts as processed before its intents are carried out, so a later poll does not
    // offer it again.
    state->lastBarAt = openTime;
    ++state->processedCount;
    QList<QuantLiveIntent> intents = QuantLiveEngineCalls::intents(answer);
    // The local pointer keeps the worker alive through the wait below.
    if (const std::shared_ptr<QuantLivePython> python = state->python) {
        // The worker's orders of this bar, carried out after the engine's.
        auto delivering = python->bar(bar, false);
        intents.append(co_await std::move(delivering));
        state->require(generation);
    }
    chartHandOff(*state, {bar}, answer);
    state->require(generation);
    state->log(QStringLiteral("模型已执行"),
               liveLogMessage({state->ticker, state->timeframe, localTime(openTime),
                               liveLogCount(QStringLiteral("{0} 个信号"), intents.size())}));
    // No further snapshot is needed per intent, as this poll refreshed it just before asking the
    // engine.
    auto executing = executeIntents(state, intents, generation, false);
    co_await std::move(executing);
    notifyListeners(*state);
}

// Names the sources behind a batch for the log, such as "AAA / 1m", with equal names listed once.
// `anyBars` becomes true as soon as one event comes from a source that is not a quote.
QString batchSources(const State &state, const QList<QuantLiveMarketEvent> &batch, bool *anyBars)
{
    QStringList names;
    *anyBars = false;
    for (const QuantLiveMarketEvent &event : batch) {
        for (const QuantLiveSource &source : state.marketFeed ? state.marketFeed->sources() : QList<QuantLiveSource>{}) {
            if (source.datasetId != event.stream)
                continue;
            *anyBars = *anyBars || !source.quote();
            const QString name = source.symbol + QStringLiteral(" / ") + source.timeframe;
            if (!names.contains(name))
                names.append(name);
        }
    }
    return names.join(QStringLiteral("、"));
}

JsonArray eventsJson(const QList<QuantLiveMarketEvent> &batch)
{
    JsonArray events;
    for (const QuantLiveMarketEvent &event : batch)
        events.append(event.toJson());
    return events;
}

// Sends the waiting batches to the engine, oldest first, and finishes the intents of one batch
// before taking the next. Batches that arrive during a wait join the end and are handled by the
// same loop.
QCoro::Task<void> drainBacklog(StatePtr state, qint64 generation)
{
    while (!state->backlog.isEmpty()) {
        if (!state->current(generation))
            throw StateError(kSessionGone);
        // The batch leaves the backlog before the first wait, so a stop that clears the backlog
        // does not touch it.
        const QList<QuantLiveMarketEvent> batch = state->backlog.takeFirst();
        // A single event that is too old ends the run, even when the rest of its batch is recent.
        for (const QuantLiveMarketEvent &event : batch) {
            if (clockNowMs() - event.timeMs > QuantLiveExecution::staleEventMs)
                throw StateError(QStringLiteral("行情处理延迟，策略已停止；不会补下历史订单"));
        }
        // Batches in quick succession share one snapshot; it is read again when missing or when it
        // has reached the age limit.
        if (!state->lastSnapshotAt || clockNowMs() - *state->lastSnapshotAt >= QuantLiveExecution::snapshotAgeMs) {
            auto refreshing = QuantLiveOrders::refreshSnapshot(state);
            co_await std::move(refreshing);
            if (!state->current(generation))
                throw StateError(kSessionGone);
        }
        const JsonArray events = eventsJson(batch);
        // Milliseconds become nanoseconds, and as this is a decision request its time is at least
        // now.
        const qint64 timeNs = state->requestClock.next(events, true, clockNowMs() * 1000000);
        const QuantLiveAccountView view = accountView(*state);
        auto advancing = callEngine(state, QStringLiteral("signals.advance_multi"),
                                    QuantLiveEngineCalls::advanceMulti(*state->handle, true,
                                                                       QuantLiveEngineCalls::account(view, true),
                                                                       QuantLiveEngineCalls::positions(view, true, false),
                                                                       timeNs, events));
        const JsonObject answer = co_await std::move(advancing);
        // An answer that arrives after a stop is dropped before it reaches the chart, the counters
        // or the orders.
        if (!state->current(generation))
            throw StateError(kSessionGone);
        state->chart.accept(batch, answer);
        state->lastBarAt = batch.last().timeMs;
        state->processedCount += batch.size();
        const QList<QuantLiveIntent> intents = QuantLiveEngineCalls::intents(answer);
        bool anyBars = false;
        const QString sources = batchSources(*state, batch, &anyBars);
        // A batch of quotes alone is logged only when it brought an intent, which keeps frequent
        // quotes from filling the log.
        if (!intents.isEmpty() || anyBars)
            state->log(QStringLiteral("模型已执行"),
                       liveLogMessage({sources, liveLogCount(QStringLiteral("{0} 个信号"), intents.size())}));
        // The snapshot behind the decision may be nearly as old as the limit allows, so it is
        // refreshed before each intent.
        auto executing = executeIntents(state, intents, generation, true);
        co_await std::move(executing);
        notifyListeners(*state);
    }
}

// Declared early because `launchInFlight` and `startDrain` call each other.
void startDrain(const StatePtr &state);

// Runs the work as the one operation in flight; when it ends the slot is
// free again and a waiting drain may start.
void launchInFlight(const StatePtr &state, QCoro::Task<void> work)
{
    // State and work are passed as parameters, which a coroutine moves into its own frame.
    // Captures would stay in the lambda object, which is gone when this statement ends.
    auto wrapped = [](StatePtr s, QCoro::Task<void> inner) -> QCoro::Task<void> {
        std::exception_ptr failure;
        try {
            co_await std::move(inner);
        } catch (...) {
            failure = std::current_exception();
        }
        // The slot is freed before the failure is handled. Otherwise the stop begun by `failRun`
        // would find this very operation there and wait for it to end.
        s->inFlight.reset();
        if (failure)
            failRun(s, failure);
        // After a failure this does nothing, since the run is no longer running.
        startDrain(s);
    }(state, std::move(work));
    // Work that finished without waiting (an engine that answers at once)
    // has already freed the slot, and may have filled it with the next
    // drain: it is not kept.
    if (!wrapped.isReady())
        state->inFlight.emplace(std::move(wrapped));
}

void startDrain(const StatePtr &state)
{
    // Called both when a batch arrives and when an operation ends, so a batch that came while the
    // slot was taken is picked up as soon as it is free.
    if (!state->running || state->warmingUp || state->inFlight || state->backlog.isEmpty())
        return;
    launchInFlight(state, drainBacklog(state, state->runGeneration));
}

void feedError(const StatePtr &state, std::exception_ptr failure)
{
    // This failure comes from the feed and not from the operation in flight, so the stop may still
    // have a running drain to wait for.
    failRun(state, std::move(failure));
}

void enqueueBatch(const StatePtr &state, const QList<QuantLiveMarketEvent> &batch)
{
    // Batches arriving during the warm-up or after a stop are dropped, not kept for later.
    if (!state->running || state->warmingUp)
        return;
    // At the limit the run stops instead of skipping events, so the engine is not left with a gap
    // in its data.
    if (state->backlog.size() >= QuantLiveExecution::maximumBacklog) {
        feedError(state, std::make_exception_ptr(StateError(QStringLiteral("实时行情处理积压，策略已停止"))));
        return;
    }
    state->backlog.append(batch);
    startDrain(state);
}

QCoro::Task<void> pollFeed(StatePtr state, qint64 generation)
{
    auto polling = state->marketFeed->poll();
    const QuantLiveEventGroups groups = co_await std::move(polling);
    state->require(generation);
    // Polled groups go behind the batches the listener has already queued. They are drained right
    // here because `startDrain` would refuse while this poll holds the slot.
    state->backlog.append(groups);
    auto draining = drainBacklog(state, generation);
    co_await std::move(draining);
}

// One poll step, unless the run is warming up, stopped, or busy.
QCoro::Task<void> pollOnce(StatePtr state)
{
    if (!state->running || state->warmingUp || state->inFlight)
        co_return;
    const qint64 generation = state->runGeneration;
    // The generation was read before the launch, so the work belongs to the run that was active
    // then.
    launchInFlight(state, state->feedMode ? pollFeed(state, generation) : pollPlain(state, generation));
    // A poll that finished without waiting left no operation to join.
    if (!state->inFlight)
        co_return;
    // Waits on a copy, because the slot is emptied when the work ends. The wrapper has already
    // caught the work's failure and passed it to `failRun`, so it does not surface here.
    const SharedOperation<void> operation = *state->inFlight;
    co_await operation.join();
}

// Ends the run in two parts. Up to the first wait it clears the flags, raises the generation and
// cancels the timer, so no new work begins. After that it waits for the work in flight and
// releases the worker and then the engine session. A further call finds nothing left to release.
QCoro::Task<void> stopRun(StatePtr state)
{
    // Read before the flags are cleared, so that stopping an idle execution logs nothing.
    const bool wasActive = state->running || state->warmingUp || state->handle;
    state->warmingUp = false;
    state->running = false;
    // Work of the old run now fails its next generation check.
    ++state->runGeneration;
    state->pollTimer.cancel();
    state->backlog.clear();
    if (std::unique_ptr<QuantLiveMarketData> feed = std::move(state->marketFeed))
        feed->dispose();
    state->following.clear();
    state->composition = nullptr;
    state->status = QStringLiteral("已停止");
    notifyListeners(*state);
    // The operation in flight may still be using the session and the worker, so both are released
    // only after it has ended.
    if (state->inFlight) {
        const SharedOperation<void> operation = *state->inFlight;
        try {
            co_await operation.join();
        } catch (...) {
            // The operation's failure was its own to report.
        }
    }
    // Taken out of the state before the wait, so an overlapping stop does not stop the same worker
    // again.
    if (const std::shared_ptr<QuantLivePython> python = std::exchange(state->python, nullptr)) {
        std::exception_ptr failure;
        try {
            auto stopping = python->stop();
            co_await std::move(stopping);
        } catch (...) {
            failure = std::current_exception();
        }
        if (failure)
            state->log(QStringLiteral("Python"), failureText(failure), false, true);
    }
    // A failed close is logged and not retried, as the handle has already left the state.
    if (const std::optional<QString> handle = std::exchange(state->handle, std::nullopt)) {
        std::exception_ptr failure;
        try {
            auto closing = callEngine(state, QStringLiteral("signals.close"), QuantLiveEngineCalls::close(*handle));
            co_await std::move(closing);
        } catch (...) {
            failure = std::current_exception();
        }
        if (failure)
            state->log(QStringLiteral("规则会话释放失败"), failureText(failure), false, true);
    }
    if (wasActive)
        state->log(QStringLiteral("策略已停止"), QStringLiteral("已停止新信号和新下单；现有持仓保留"));
}

// Stops the run when the account or product is no longer the one it started with. An account that
// is not ready counts as changed. This also applies during the warm-up, when `running` is already
// set.
void selectionChanged(const StatePtr &state)
{
    if (!state->running)
        return;
    const QuantLiveAccountMonitor &account = state->accountMonitor;
    const QuantLiveProductSelection &product = state->productSelection;
    const bool same = account.ready() && account.walletNumber() == state->walletNumber
                      && account.coin() == state->coin && product.marketType() == state->market
                      && product.ticker() == state->ticker;
    if (!same)
        startDetached(stopRun(state), QStringLiteral("live run stop"));
}

void modelChanged(const StatePtr &state)
{
    // An edit raises a difference in revision and ends the run, because the engine holds the model
    // as it was at the start.
    if (state->running && state->composition && state->composition->revision() != state->compositionRevision)
        startDetached(stopRun(state), QStringLiteral("live run stop"));
}

// Binds the project to the positions monitor and then takes over its confirmed records.
QCoro::Task<void> bindModel(StatePtr state, const StrategyComposition &composition)
{
    const QString project = composition.projectId();
    auto binding = state->positionsMonitor.bindExecutionModel(project);
    co_await std::move(binding);
    // Another project may have been bound during the wait; this call then leaves that project's
    // records alone.
    if (state->disposed || state->positionsMonitor.projectId() != project)
        co_return;
    QuantLiveOrders::syncConfirmedRecords(*state);
    notifyListeners(*state);
}

QString scopeOf(const State &state, const QString &project)
{
    // Joins the parts in a fixed order, for example "W1/2/3/AAA/p1". A change in one part makes it
    // a different scope.
    return QStringList{state.walletNumber, QString::number(state.coin), QString::number(state.market), state.ticker,
                       project}
        .join(u'/');
}

// Steps 3 to 23 of a start; a failure ends it (and the caller stops the run).
QCoro::Task<void> startRun(StatePtr state, StrategyComposition &composition, QString name, qint64 generation,
                           std::shared_ptr<QuantLivePython> python)
{
    // The checks from here to the comparison after `bindModel` throw before the run is marked as
    // running and before an engine session is opened.
    QuantLiveAccountMonitor &account = state->accountMonitor;
    if (!account.ready() || !state->productSelection.canTrade() || account.ordersLoading() || account.ordersError())
        throw StateError(QStringLiteral("请先选择可交易的账户、模型和产品，并完成账户读取"));
    // A Python model trades through its runner's entry, not the composition's actions.
    if (!python && (composition.hasPendingSource() || !CompositionIssues::issues(composition).isEmpty())) {
        const QStringList issues = CompositionIssues::issues(composition);
        // An empty list of issues means that only the pending source held the start back.
        throw StateError(issues.isEmpty() ? QStringLiteral("模型源码尚未同步") : issues.join(u'\n'));
    }
    state->walletNumber = account.walletNumber().value_or(QString());
    if (state->walletNumber.isEmpty())
        throw StateError(QStringLiteral("账户身份尚未核验"));
    state->coin = account.coin().value_or(0);
    state->market = state->productSelection.marketType().value_or(0);
    state->ticker = state->productSelection.ticker().value_or(QString());
    const QString symbol = composition.settings().value(u"symbol").trimmed();
    // A model either accepts any product or must name exactly the selected ticker, spaces around
    // its symbol aside.
    if (!CompositionDataBindings::allowsAnyProduct(composition.content()) && symbol != state->ticker)
        throw StateError(QStringLiteral("模型指定的产品与当前选择不一致，未启动策略"));
    state->timeframe = composition.settings().value(u"timeframe");
    state->name = name;
    state->durationMs = QuantLiveModel::durationMs(state->timeframe);
    state->model = QuantLiveModel::build(composition, state->ticker, python != nullptr);
    QuantLiveModel::checkActions(state->model, state->ticker);

    const QList<QuantLiveSource> sources = QuantLiveMarketData::bind(state->model);
    state->chart.reset(std::make_shared<const JsonObject>(state->model), sources);
    state->feedMode = QuantLiveModel::feedMode(sources, state->timeframe, state->ticker);
    // Created only in feed mode; plain mode reads its bars directly, so code using the feed has to
    // check `feedMode` or the pointer.
    if (state->feedMode)
        state->marketFeed = std::make_unique<QuantLiveMarketData>(QuantLiveMarketData::apiFetch(state->api()),
                                                                  state->market, sources);
    // Request times need to rise within one run only, so the clock begins again with each start.
    state->requestClock.reset();
    state->backlog.clear();

    auto selecting = bindModel(state, composition);
    co_await std::move(selecting);
    // `running` is not set yet, so `selectionChanged` would have ignored a switch made during the
    // wait. The comparison is therefore made here by hand.
    if (state->disposed || generation != state->runGeneration || !account.ready()
        || account.walletNumber() != state->walletNumber || account.coin() != state->coin)
        throw StateError(QStringLiteral("策略启动期间账户或模型已切换"));
    const QString scope = scopeOf(*state, composition.projectId());
    // Starting again in the same scope keeps the owned orders and their entry nodes. The same
    // account and project with another ticker is a different scope and clears both.
    if (state->scopeKey != scope) {
        state->ownedOrders.clear();
        state->entryNodes.clear();
        state->scopeKey = scope;
    }
    // The worker's digest goes into a copy, so it takes part in the run's identity without
    // reaching the model sent to the engine.
    JsonObject identity = state->model;
    if (python)
        identity.insert(QStringLiteral("python_snapshot"), python->identityDigest());
    state->recovery.emplace(state->positionsMonitor.journalStore(),
                            QuantLiveRecovery::Run{state->walletNumber, state->coin, composition.projectId(),
                                                   WireEnum<MarketTypeEnum>(state->market), state->ticker,
                                                   quantLiveModelDigest(identity)});
    state->protectedOrders.clear();

    // From here the warm-up flag holds back polls, drains and incoming batches, while `running`
    // already lets a changed account, product or model stop the run.
    state->warmingUp = true;
    state->running = true;
    state->status = QStringLiteral("预热中");
    state->processedCount = 0;
    state->lastBarAt.reset();
    // Held as a plain address until `stopRun` clears it, so the caller must keep the composition
    // alive for the whole run.
    state->composition = &composition;
    state->compositionRevision = composition.revision();
    const std::weak_ptr<State> weak = state;
    const auto follow = [weak](void (*rule)(const StatePtr &)) {
        return [weak, rule] {
            if (const StatePtr s = weak.lock())
                rule(s);
        };
    };
    // Subscribed after the run's account, product and revision are stored, because the callbacks
    // compare against them.
    state->following.push_back(composition.subscribe(follow(&modelChanged)));
    state->following.push_back(account.subscribe(follow(&selectionChanged)));
    state->following.push_back(state->productSelection.subscribe(follow(&selectionChanged)));
    notifyListeners(*state);
    state->log(QStringLiteral("启动策略"), liveLogMessage({name, account.selectedLabel().value_or(QString()), state->ticker,
                                                          state->timeframe, QStringLiteral("读取真实行情与账户")}));
    if (python) {
        // Stored before binding, so a failure in a later step still lets `stopRun` stop the
        // worker.
        state->python = python;
        auto binding = python->bind(state);
        co_await std::move(binding);
    }

    auto refreshing = QuantLiveOrders::refreshSnapshot(state);
    co_await std::move(refreshing);
    state->require(generation);
    auto opening = callEngine(state, QStringLiteral("signals.open"),
                              QuantLiveEngineCalls::open(state->model, python != nullptr));
    const JsonObject opened = co_await std::move(opening);
    // Stored before the checks below. If one of them throws, or the run was stopped while the
    // session was opening, the cleanup can still close the session.
    state->handle = QuantLiveEngineCalls::handle(opened);
    QuantLiveEngineCalls::requireIndicatorProfile(opened, state->model);
    state->require(generation);
    if (python && state->feedMode)
        throw StateError(QStringLiteral("Python live mode requires one closed-bar source"));

    // One view serves the whole warm-up, since requests without a decision send an empty account
    // and no positions.
    const QuantLiveAccountView view = accountView(*state);
    if (state->feedMode) {
        auto warming = state->marketFeed->warmup();
        const QuantLiveEventGroups batches = co_await std::move(warming);
        // Past batches go through the engine in order to build up its state. Their answers reach
        // the chart, but the intents in them are not read.
        for (const QList<QuantLiveMarketEvent> &batch : batches) {
            if (!state->current(generation))
                throw StateError(kSessionGone);
            const JsonArray events = eventsJson(batch);
            // Without a decision the time follows the samples. Were it raised to now, the first
            // past batch would take the present time and the next ones would each follow one
            // nanosecond later.
            const qint64 timeNs = state->requestClock.next(events, false, clockNowMs() * 1000000);
            auto advancing = callEngine(state, QStringLiteral("signals.advance_multi"),
                                        QuantLiveEngineCalls::advanceMulti(*state->handle, false,
                                                                           QuantLiveEngineCalls::account(view, false),
                                                                           QuantLiveEngineCalls::positions(view, false, false),
                                                                           timeNs, events));
            const JsonObject answer = co_await std::move(advancing);
            state->chart.accept(batch, answer);
            state->processedCount += batch.size();
            state->lastBarAt = batch.last().timeMs;
        }
    } else {
        auto reading = readProductBars(state, QuantLiveExecution::warmupBars);
        const QList<QuantLiveMarketEvent> bars = co_await std::move(reading);
        state->require(generation);
        // Fewer than two closed bars is too little to start trading on.
        if (bars.size() < 2)
            throw StateError(QStringLiteral("可用已收盘行情不足，未启动交易"));
        if (python) {
            // The worker is told the open time of the first warm-up bar.
            auto launching = python->start(generation, bars.first().timeMs - state->durationMs);
            co_await std::move(launching);
            state->require(generation);
            // The worker warms up bar by bar, each bar after its engine step.
            for (const QuantLiveMarketEvent &bar : bars) {
                if (!state->current(generation))
                    throw StateError(kSessionGone);
                auto advancing = callEngine(state, QStringLiteral("signals.advance"),
                                            QuantLiveEngineCalls::advance(*state->handle, false,
                                                                          JsonArray{barEntry(*state, bar)},
                                                                          QuantLiveEngineCalls::account(view, false),
                                                                          QuantLiveEngineCalls::positions(view, false, true)));
                const JsonObject answer = co_await std::move(advancing);
                // The flag marks a warm-up bar, and the orders returned for it are discarded.
                auto delivering = python->bar(bar, true);
                co_await std::move(delivering);
                chartHandOff(*state, {bar}, answer);
            }
        } else {
            // Without a worker to keep in step, all warm-up bars go to the engine in one request.
            JsonArray entries;
            for (const QuantLiveMarketEvent &bar : bars)
                entries.append(barEntry(*state, bar));
            auto advancing = callEngine(state, QStringLiteral("signals.advance"),
                                        QuantLiveEngineCalls::advance(*state->handle, false, entries,
                                                                      QuantLiveEngineCalls::account(view, false),
                                                                      QuantLiveEngineCalls::positions(view, false, false)));
            const JsonObject answer = co_await std::move(advancing);
            state->require(generation);
            state->chart.accept(bars, answer);
        }
        state->require(generation);
        // Kept as an open time for `pollPlain`. If the last one-minute bar closed at 10:05, this
        // is 10:04 and the next bar must open at 10:05.
        state->lastBarAt = bars.last().timeMs - state->durationMs;
        state->processedCount = bars.size();
    }
    state->require(generation);
    // Cleared only now, since a poll let through earlier would compare against a last bar that is
    // not set yet.
    state->warmingUp = false;
    state->status = QStringLiteral("运行中");
    state->log(QStringLiteral("策略已启动"),
               state->feedMode
                   ? liveLogMessage({name, liveLogCount(QStringLiteral("已预热 {0} 根，按指标各自的行情基准等待更新"),
                                                        state->processedCount)})
                   : liveLogMessage({name, state->ticker, state->timeframe,
                                     liveLogCount(QStringLiteral("已预热 {0} 根，等待新收盘行情"), state->processedCount)}));
    // Listening begins after the warm-up flag is cleared, because `enqueueBatch` drops what
    // arrives before that.
    if (state->feedMode)
        state->marketFeed->listen([weak](const QList<QuantLiveMarketEvent> &batch) {
                                      if (const StatePtr s = weak.lock())
                                          enqueueBatch(s, batch);
                                  },
                                  [weak](std::exception_ptr failure) {
                                      if (const StatePtr s = weak.lock())
                                          feedError(s, failure);
                                  });
    // A tick that finds an operation in flight returns at once, so slow work does not pile up
    // polls.
    state->pollTimer = Clock::current().repeating(std::chrono::milliseconds(QuantLiveExecution::pollIntervalMs), [weak] {
        if (const StatePtr s = weak.lock())
            startDetached(pollOnce(s), QStringLiteral("live poll"));
    });
    notifyListeners(*state);
}

} // namespace

QuantLiveExecution::QuantLiveExecution(QuantLivePositionsMonitor &positionsMonitor,
                                       QuantLiveProductSelection &productSelection, QuantMonitorLogs &monitorLog,
                                       EngineCall engineCall)
    : state_(std::make_shared<State>(positionsMonitor, productSelection, monitorLog, std::move(engineCall)))
{
}

QuantLiveExecution::~QuantLiveExecution()
{
    // The background stop holds its own pointer to the state and can finish after this object is
    // gone.
    dispose();
}

// Returns without effect when the account session has changed or when a run, a start or an
// operation is active. A failed start is logged and stopped, not thrown; only a failure of that
// stop reaches the caller.
QCoro::Task<void> QuantLiveExecution::start(StrategyComposition &composition, QString displayName,
                                            std::shared_ptr<QuantLivePython> python)
{
    // The copy keeps the state alive through the waits, even if this object is destroyed
    // meanwhile.
    const StatePtr state = state_;
    if (AccountSession::capture() != state->accountSession || state->running || state->starting || state->inFlight)
        co_return;
    const qint64 generation = ++state->runGeneration;
    state->starting = true;
    std::exception_ptr failure;
    try {
        auto starting = startRun(state, composition, std::move(displayName), generation, std::move(python));
        co_await std::move(starting);
    } catch (...) {
        failure = std::current_exception();
    }
    std::exception_ptr stopFailure;
    // The cleanup happens after the catch block, because a handler may not contain a `co_await`.
    if (failure) {
        state->log(QStringLiteral("策略启动失败"), failureText(failure), false, true);
        try {
            auto stopping = stopRun(state);
            co_await std::move(stopping);
        } catch (...) {
            stopFailure = std::current_exception();
        }
    }
    // Cleared after the cleanup has ended, so a new start cannot meet a half-stopped run.
    state->starting = false;
    notifyListeners(*state);
    if (stopFailure)
        std::rethrow_exception(stopFailure);
}

QCoro::Task<void> QuantLiveExecution::stop()
{
    auto stopping = stopRun(state_);
    co_await std::move(stopping);
}

void QuantLiveExecution::dispose()
{
    if (state_->disposed)
        return;
    // Set first, so the stop started below no longer notifies listeners. It also makes a second
    // call, such as the destructor's, do nothing.
    state_->disposed = true;
    startDetached(stopRun(state_), QStringLiteral("live run stop"));
    state_->listeners.close();
}

QCoro::Task<void> QuantLiveExecution::selectModel(const StrategyComposition &composition)
{
    auto binding = bindModel(state_, composition);
    co_await std::move(binding);
}

QCoro::Task<void> QuantLiveExecution::poll()
{
    // Waits for the poll it launches, but returns at once when the run is warming up, stopped or
    // busy.
    auto polling = pollOnce(state_);
    co_await std::move(polling);
}

bool QuantLiveExecution::running() const { return state_->running; }
bool QuantLiveExecution::starting() const { return state_->starting; }
bool QuantLiveExecution::warmingUp() const { return state_->warmingUp; }
const QString &QuantLiveExecution::status() const { return state_->status; }
const QString &QuantLiveExecution::lastSignal() const { return state_->lastSignal; }
const QString &QuantLiveExecution::lastOrder() const { return state_->lastOrder; }
qint64 QuantLiveExecution::confirmedCount() const { return state_->confirmedCount; }
qint64 QuantLiveExecution::rejectedCount() const { return state_->rejectedCount; }
qint64 QuantLiveExecution::processedCount() const { return state_->processedCount; }
std::optional<qint64> QuantLiveExecution::lastBarAt() const { return state_->lastBarAt; }
qint64 QuantLiveExecution::runGeneration() const { return state_->runGeneration; }
bool QuantLiveExecution::feedMode() const { return state_->feedMode; }
std::optional<QString> QuantLiveExecution::handle() const { return state_->handle; }
qsizetype QuantLiveExecution::backlogSize() const { return state_->backlog.size(); }
bool QuantLiveExecution::inFlight() const { return state_->inFlight.has_value(); }
QSet<QString> QuantLiveExecution::ownedOrders() const
{
    // Builds a separate set of texts, so the caller's copy does not follow later changes.
    QSet<QString> texts;
    texts.reserve(state_->ownedOrders.size());
    for (const OrderId &id : state_->ownedOrders)
        texts.insert(id.text());
    return texts;
}
const QuantLiveChart &QuantLiveExecution::chart() const { return state_->chart; }

Subscription QuantLiveExecution::subscribe(std::function<void()> listener) const
{
    return state_->listeners.subscribe(std::move(listener));
}

} // namespace tavrin
