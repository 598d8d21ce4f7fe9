/*
 * Takes a backtest from its draft inputs (strategy, account, costs, dataset, range) through
 * execution to a result the replay can play. Changing an input drops the result shown; start
 * checks the draft, launches the run and hands its bars to the hooks. Service notifications then
 * arrive in changed, which forwards live progress and, once the run has ended and been cleaned up,
 * starts loadRun to read the final result. Several run ids record how far the current run has
 * come, and comparing them with runId_ decides each step. Coroutines take a watch before
 * suspending and touch no member after it expires.
 */
#include "app/quant/presentation/replay/quant_replay_workflow.h"

#include "app/quant/adapters/quant_dataset_repository.h"
#include "app/quant/adapters/replay/quant_replay_task.h"
#include "app/quant/adapters/service/quant_application_service.h"
#include "app/quant/contracts/quant_timestamp.h"
#include "app/quant/host/quant_failure_text.h"
#include "app/utils/async/detached_task.h"
#include "app/utils/errors/exceptions.h"
#include "app/utils/log/log.h"

#include <QObject>
#include <QRegularExpression>

namespace tavrin {

using namespace Qt::StringLiterals;

namespace {

const QString invalidRange = u"请选择有效的 UTC 回测开始和结束时间"_s;
const QString invalidWarmup = u"预热根数须为 0–10000 的整数"_s;
const QString misaligned = u"开始和结束时间须对齐所选 K 线周期"_s;

// The dataset store admits only these timeframes.
std::optional<qint64> periodMicros(const QString &timeframe)
{
    static const std::pair<const char16_t *, qint64> periods[] = {
        {u"1m", 60}, {u"5m", 300}, {u"15m", 900}, {u"30m", 1800}, {u"1h", 3600}, {u"4h", 14400}, {u"1d", 86400}};
    for (const auto &[name, seconds] : periods) {
        if (timeframe == QStringView(name))
            return seconds * 1000000;
    }
    return std::nullopt;
}

// A whole number as typed: digits with an optional sign; nothing beyond the
// 64-bit range.
std::optional<qint64> integerText(const QString &text)
{
    // The pattern is needed besides the conversion: toLongLong ignores surrounding blanks, so " 5"
    // would pass without it.
    static const QRegularExpression pattern(QRegularExpression::anchoredPattern(u"[+-]?[0-9]+"_s));
    if (!pattern.match(text).hasMatch())
        return std::nullopt;
    // Twenty nines match the pattern but do not fit 64 bits, and give nothing.
    bool ok = false;
    const qint64 value = text.toLongLong(&ok);
    if (!ok)
        return std::nullopt;
    return value;
}

std::optional<qint64> integerOf(const JsonValue &value)
{
    return value.isInteger() ? value.asNumber().toInt64() : std::nullopt;
}

// The text form of the work's failure, or nothing when it succeeds.
QCoro::Task<std::optional<QString>> failureOf(QCoro::Task<void> work)
{
    std::optional<QString> failure;
    // The await rethrows what the work threw, so callers get the failure as a value and can test
    // their watch before using it.
    try {
        co_await std::move(work);
    } catch (...) {
        failure = quantFailureText(std::current_exception());
    }
    co_return failure;
}

bool sameMembers(const JsonObject &a, const JsonObject &b)
{
    if (a.size() != b.size())
        return false;
    // Member order does not count, but values are compared as stored: the texts "0.10" and "0.1"
    // differ.
    for (const JsonMember &member : a) {
        const JsonValue *other = b.find(member.key);
        if (!other || !(*other == member.value))
            return false;
    }
    return true;
}

} // namespace

QuantReplayWorkflow::QuantReplayWorkflow(std::shared_ptr<QuantApplicationService> service,
                                         ReplaySubscription replayChanges, Hooks hooks,
                                         EnvironmentPreparation prepareEnvironment)
    : service_(std::move(service)), hooks_(std::move(hooks)), prepareEnvironment_(std::move(prepareEnvironment)),
      settings_{{u"initial_cash"_s, "100000"}, {u"buy_fee_rate"_s, "0.001"}, {u"sell_fee_rate"_s, "0.001"},
                {u"minimum_fee"_s, "0"}, {u"slippage_bps"_s, "0"}}
{
    // Of the replay the listeners see only the playback action; a tick that
    // leaves it as it was is nothing to tell (with a settings dialog open,
    // each notice would rebuild its form).
    if (replayChanges)
        replaySubscription_ = replayChanges([this] {
            QString action = playbackAction();
            if (relayedAction_ == action)
                return;
            relayedAction_ = std::move(action);
            notify();
        });
    // The callbacks here capture this, so dispose must cancel each subscription before the
    // workflow goes.
    serviceSubscription_ = service_->changes().subscribe([this] { changed(); });
    const QMetaObject::Connection connection =
        QObject::connect(&service_->datasets(), &QuantDatasetRepository::changed, [this] {
            syncDataset();
            notify();
        });
    // The connection was made without a receiver object, so Qt would not drop it along with the
    // workflow. Wrapping it lets dispose cancel it like the others.
    datasetSubscription_ = Subscription([connection] { QObject::disconnect(connection); });
    // A dataset selected before this point sent its signal before we were connected, so it is
    // picked up by hand.
    syncDataset();
    startDetached(initializeDatasets(), u"replay dataset initialisation"_s);
}

QuantReplayWorkflow::~QuantReplayWorkflow()
{
    dispose();
}

Subscription QuantReplayWorkflow::subscribe(std::function<void()> listener) const
{
    return listeners_.subscribe(std::move(listener));
}

void QuantReplayWorkflow::dispose()
{
    // The destructor calls this again after an explicit dispose, so a second call must do nothing.
    if (disposed_)
        return;
    disposed_ = true;
    replaySubscription_.cancel();
    serviceSubscription_.cancel();
    datasetSubscription_.cancel();
    // Stops a result read still under way; its coroutine then resumes, finds the watch ended by
    // the next step and leaves the members alone.
    if (readTask_)
        readTask_->cancel();
    alive_.end();
    listeners_.close();
}

void QuantReplayWorkflow::notify()
{
    if (!disposed_)
        listeners_.notify();
}

QuantBacktestAccount QuantReplayWorkflow::account() const
{
    // Without an explicit choice the account is built anew on each call, so it follows the quote
    // currency of the selected dataset.
    return selectedAccount_.value_or(QuantBacktestAccount::standard(quoteCurrency()));
}

QString QuantReplayWorkflow::quoteCurrency() const
{
    const std::optional<JsonObject> dataset = service_->datasets().selected();
    const JsonValue *currency = dataset ? dataset->value(u"instrument").toObject().find(u"quote_currency") : nullptr;
    return currency && currency->isString() ? currency->asString() : u"USD"_s;
}

std::optional<JsonObject> QuantReplayWorkflow::runRecord(const QString &runId) const
{
    for (const JsonValue &run : service_->runs()) {
        if (run.isObject() && run.asObject().value(u"run_id").toString() == runId)
            return run.asObject();
    }
    return std::nullopt;
}

std::optional<JsonObject> QuantReplayWorkflow::run() const
{
    return runId_ ? runRecord(*runId_) : std::nullopt;
}

std::optional<JsonObject> QuantReplayWorkflow::strategy() const
{
    if (!strategyId_)
        return std::nullopt;
    for (const JsonValue &strategy : service_->strategies()) {
        if (strategy.isObject() && strategy.asObject().value(u"id").toString() == *strategyId_)
            return strategy.asObject();
    }
    return std::nullopt;
}

bool QuantReplayWorkflow::running() const
{
    // Covers the time before the service has returned a run id, when there is no record to ask.
    if (starting_)
        return true;
    const std::optional<JsonObject> record = run();
    return record && record->value(u"slot_held").toBool();
}

bool QuantReplayWorkflow::playbackReady() const
{
    // The first test keeps two empty ids from counting as a match.
    return loadedRunId_ && loadedRunId_ == runId_;
}

QString QuantReplayWorkflow::playbackAction() const
{
    // With a loaded result the label belongs to the playback hook (empty without one); otherwise
    // it tells whether a run is being prepared or can be started.
    if (playbackReady())
        return hooks_.playbackLabel ? hooks_.playbackLabel() : QString();
    return busy() ? u"正在准备…"_s : u"播放"_s;
}

std::optional<QString> QuantReplayWorkflow::missing() const
{
    // Only the first obstacle is reported. The order matters: the range check at the end needs the
    // dataset that was found before it.
    if (const std::optional<QString> failure = service_->failureText())
        return failure;
    if (!service_->usable())
        return u"本地量化服务正在关闭"_s;
    if (!strategy())
        return u"请先导入或选择策略"_s;
    const std::optional<JsonObject> dataset = service_->datasets().selected();
    if (!dataset)
        return u"请先在数据管理导入并选择行情"_s;
    if (std::optional<QString> allocation =
            account().allocationError(settings_.value(u"initial_cash").toString(), quoteCurrency()))
        return allocation;
    return rangeError(*dataset, rangeStart_, rangeEnd_, warmupBars_);
}

std::optional<QString> QuantReplayWorkflow::rangeError(const JsonObject &dataset, const QString &start,
                                                       const QString &end, const QString &warmup)
{
    const std::optional<qint64> from = QuantTimestamp::instant(start);
    const std::optional<qint64> to = QuantTimestamp::instant(end);
    // An empty range, with end equal to start, is refused as well.
    if (!from || !to || *to <= *from)
        return invalidRange;
    const std::optional<qint64> firstOpen = QuantTimestamp::instant(dataset.value(u"first_open").toString());
    const std::optional<qint64> lastClose = QuantTimestamp::instant(dataset.value(u"last_close").toString());
    // Both limits are inclusive, so the full span that syncDataset fills in is accepted.
    if (!firstOpen || !lastClose || *from < *firstOpen || *to > *lastClose)
        return u"回测范围超出本地行情"_s;
    const std::optional<qint64> warmupBars = integerText(warmup);
    if (!warmupBars || *warmupBars < 0 || *warmupBars > 10000)
        return invalidWarmup;
    // A timeframe outside the store's table cannot be aligned to.
    const std::optional<qint64> period = periodMicros(dataset.value(u"timeframe").toString());
    // Instants are compared in microseconds, the unit periodMicros returns. At 1h the period is
    // 3600000000, so a start at 10:30 leaves 1800000000 over and is refused.
    if (!period || *from % *period != 0 || *to % *period != 0)
        return misaligned;
    // At 1h, 100 warm-up bars need a start at least 100 hours after the first open. The limit of
    // 10000 checked above keeps the product small: at 1d it is at most 864000000000000, well
    // within 64 bits.
    if (*from - *firstOpen < *warmupBars * *period)
        return u"开始时间前没有足够的预热行情，请调整范围或预热根数"_s;
    return std::nullopt;
}

// Forgets the run in every role it can have, so that a late service change finds no run to follow
// or load. It sends no notice and keeps the error text: callers deal with both. Some callers store
// their new input only afterwards, so the clear hook may still see the old draft.
void QuantReplayWorkflow::invalidateResult()
{
    showingHistory_ = false;
    runId_.reset();
    readRunId_.reset();
    liveRunId_.reset();
    autoplayRunId_.reset();
    loadedRunId_.reset();
    if (hooks_.onClearResult)
        hooks_.onClearResult();
}

void QuantReplayWorkflow::syncDataset()
{
    // A dataset change during a run is not lost: changed calls this again on each service
    // notification, and the ids will still differ.
    if (busy())
        return;
    const std::optional<JsonObject> dataset = service_->datasets().selected();
    const std::optional<QString> id =
        dataset ? std::optional<QString>(dataset->value(u"dataset_id").toString()) : std::nullopt;
    // For the same dataset, the range and warm-up the user has edited must survive.
    if (id == followedDatasetId_)
        return;
    invalidateResult();
    followedDatasetId_ = id;
    // The default is the whole dataset with no warm-up, as no bars lie before its first open.
    rangeStart_ = dataset ? dataset->value(u"first_open").toString() : QString();
    rangeEnd_ = dataset ? dataset->value(u"last_close").toString() : QString();
    warmupBars_ = u"0"_s;
}

QCoro::Task<void> QuantReplayWorkflow::initializeDatasets()
{
    const AliveToken::Watch watch = alive_.watch();
    QCoro::Task<std::optional<QString>> initializing = failureOf(service_->datasets().initialize());
    const std::optional<QString> failure = co_await std::move(initializing);
    // The watch was taken before the await; once it has expired the workflow may be gone, and even
    // errorText_ must not be touched.
    if (watch.expired() || !failure)
        co_return;
    errorText_ = failure;
    notify();
}

void QuantReplayWorkflow::selectStrategy(const std::optional<QString> &strategyId)
{
    // Selecting the current strategy again must not throw away its result.
    if (busy() || strategyId == strategyId_)
        return;
    invalidateResult();
    strategyId_ = strategyId;
    errorText_.reset();
    notify();
}

void QuantReplayWorkflow::selectAccount(const QuantBacktestAccount &account)
{
    if (busy())
        return;
    selectedAccount_ = account;
    invalidateResult();
    errorText_.reset();
    notify();
}

void QuantReplayWorkflow::setCosts(const JsonObject &costs)
{
    // Costs equal to the current ones keep the result.
    if (busy() || sameMembers(costs, settings_))
        return;
    settings_ = costs;
    invalidateResult();
    errorText_.reset();
    notify();
}

void QuantReplayWorkflow::setRange(const QString &start, const QString &end, const QString &warmup)
{
    if (busy() || (start == rangeStart_ && end == rangeEnd_ && warmup == warmupBars_))
        return;
    invalidateResult();
    rangeStart_ = start;
    rangeEnd_ = end;
    warmupBars_ = warmup;
    errorText_.reset();
    notify();
}

QCoro::Task<void> QuantReplayWorkflow::selectDataset(QString datasetId)
{
    if (busy())
        co_return;
    const AliveToken::Watch watch = alive_.watch();
    QCoro::Task<std::optional<QString>> selecting = failureOf(service_->datasets().select(datasetId));
    const std::optional<QString> failure = co_await std::move(selecting);
    if (watch.expired())
        co_return;
    if (failure) {
        errorText_ = failure;
    } else {
        // Follows the new dataset before the listeners hear of it; when the repository's signal
        // has already done so, the ids match and this does nothing.
        syncDataset();
        errorText_.reset();
    }
    notify();
}

void QuantReplayWorkflow::returnToDraft()
{
    if (busy())
        return;
    invalidateResult();
    errorText_.reset();
    notify();
}

// Unlike the setters, this throws when it cannot act, so the caller learns that nothing was saved.
// The service is updated first: if that throws, the result on show stays.
void QuantReplayWorkflow::saveStrategyParameters(const JsonObject &parameters)
{
    if (busy())
        throw StateError(u"运行期间不能修改本次策略参数"_s);
    if (!strategyId_)
        throw StateError(u"请先选择策略"_s);
    service_->updateStrategyParameters(*strategyId_, parameters);
    invalidateResult();
    errorText_.reset();
    notify();
}

QCoro::Task<void> QuantReplayWorkflow::startPlayback()
{
    if (busy())
        co_return;
    // The same button serves both cases: with the result loaded it pauses or resumes, otherwise it
    // starts a run with the stored costs.
    if (playbackReady()) {
        if (hooks_.onTogglePause)
            hooks_.onTogglePause();
        co_return;
    }
    co_await start(settings_);
}

QCoro::Task<void> QuantReplayWorkflow::start(JsonObject costs)
{
    if (busy())
        co_return;
    errorText_ = missing();
    if (!errorText_) {
        // missing checked the stored initial cash, but the costs passed in may name another
        // amount, so that is checked too.
        errorText_ = account().allocationError(costs.value(u"initial_cash").toString(), quoteCurrency());
    }
    if (errorText_) {
        notify();
        co_return;
    }
    // The inputs are copied before the first suspension, so the run uses the draft as it was
    // checked. The two dereferences rely on missing having found a strategy and a warm-up that
    // parses.
    const QuantBacktestAccount runAccount = account();
    const QString strategyId = *strategyId_;
    const QString datasetId = service_->datasets().selectedDatasetId().value_or(QString());
    const JsonObject range{{u"start"_s, rangeStart_},
                           {u"end"_s, rangeEnd_},
                           {u"warmup_bars"_s, *integerText(warmupBars_)}};
    // From here running answers true, even though no run id is known yet. It must be set before
    // the hook and the listeners run.
    starting_ = true;
    loadedRunId_.reset();
    liveRunId_.reset();
    runId_.reset();
    if (hooks_.onBeginExecution)
        hooks_.onBeginExecution();
    notify();

    const AliveToken::Watch watch = alive_.watch();
    // This copy keeps the service alive across the suspensions even if the workflow is destroyed
    // meanwhile.
    const std::shared_ptr<QuantApplicationService> service = service_;
    std::optional<QString> failure;
    try {
        if (!service->environmentVerified() && prepareEnvironment_) {
            QCoro::Task<void> preparing = prepareEnvironment_(strategyId);
            co_await std::move(preparing);
            if (watch.expired())
                co_return;
        }
        QCoro::Task<QString> starting = service->startCashBacktest(strategyId, datasetId, costs, runAccount, range);
        const QString runId = co_await std::move(starting);
        if (watch.expired())
            co_return;
        runId_ = runId;
        // Marks the run as started from here, so that loadRun may begin playback by itself when it
        // completes.
        autoplayRunId_ = runId;
        // Clearing this lets changed read the result once the run has ended.
        readRunId_.reset();
        QCoro::Task<QuantDatasetSnapshot> reading = service->readRunDataset(runId);
        const QuantDatasetSnapshot snapshot = co_await std::move(reading);
        if (watch.expired())
            co_return;
        // Set only once the bars have been read: if that read fails, changed does not forward
        // progress for a run the replay has no bars for.
        liveRunId_ = runId;
        const QList<JsonObject> &stored = snapshot.bars();
        const std::vector<JsonObject> bars(stored.begin(), stored.end());
        if (hooks_.onExecutionData)
            hooks_.onExecutionData(run().value_or(JsonObject()), bars);
    } catch (...) {
        failure = quantFailureText(std::current_exception());
    }
    // Also covers an exception that arrived after disposal: up to here the catch has written only
    // a local.
    if (watch.expired())
        co_return;
    if (failure) {
        errorText_ = failure;
        if (hooks_.onExecutionFailed)
            hooks_.onExecutionFailed(*failure);
    }
    // Must come before changed, which stops early while starting. That call makes up for
    // notifications held back meanwhile, such as a short run that has already finished.
    starting_ = false;
    changed();
}

void QuantReplayWorkflow::changed()
{
    syncDataset();
    notify();
    // A listener may have disposed the workflow during the notice, hence the test here and again
    // after the hooks have run.
    if (disposed_ || starting_)
        return;
    const std::optional<JsonObject> record = run();
    if (!record)
        return;
    if (liveRunId_ == runId_)
        followExecution(*record);
    if (disposed_)
        return;
    const QString state = record->value(u"state").toString();
    const bool finished = state == u"COMPLETED" || state == u"STOPPED" || state == u"FAILED";
    // The result is read only when the run has ended, its cleanup is confirmed and its slot is
    // free. readRunId_ is set when a read begins, not when it succeeds, so a failed read is not
    // repeated on each further change.
    if (finished && record->value(u"cleanup_confirmed").toBool() && !record->value(u"slot_held").toBool() &&
        record->contains(u"cash_configuration") && readRunId_ != runId_ && !loadingResult_)
        startDetached(loadRun(*runId_), u"replay result read"_s);
}

void QuantReplayWorkflow::followExecution(const JsonObject &record)
{
    // This runs inside the service's change notification: a progress or a
    // snapshot the replay cannot read must not fail the service's work
    // (the run that is playing), so it is logged and the replay keeps what
    // it showed.
    try {
        if (hooks_.onExecutionProgress)
            hooks_.onExecutionProgress(record);
        const std::optional<JsonObject> snapshot = service_->executionSnapshot(*runId_);
        const std::optional<qint64> barIndex = snapshot ? integerOf(snapshot->value(u"bar_index")) : std::nullopt;
        // A snapshot is shown only if it stands at the last bar sent: one for bar 120 is passed
        // over when the record already says 121. Once the final result is being read, live
        // snapshots no longer replace it.
        if (readRunId_ != runId_ && barIndex && barIndex == integerOf(record.value(u"history_bars_sent"))) {
            if (hooks_.onExecutionSnapshot)
                hooks_.onExecutionSnapshot(*snapshot);
            // Only a snapshot the replay took counts as shown.
            liveSnapshotRunId_ = runId_;
        }
    } catch (const std::exception &error) {
        Log::e(u"the replay could not follow the running backtest"_s, &error);
    }
}

QCoro::Task<void> QuantReplayWorkflow::openHistory(QString runId)
{
    if (busy())
        co_return;
    showingHistory_ = true;
    co_await loadRun(std::move(runId));
}

QCoro::Task<void> QuantReplayWorkflow::loadRun(QString runId)
{
    if (busy())
        co_return;
    const std::optional<JsonObject> record = runRecord(runId);
    if (!record)
        co_return;
    // Set before the first suspension, so that notifications during the read find it under way and
    // do not start a second one.
    runId_ = runId;
    readRunId_ = runId;
    loadedRunId_.reset();
    errorText_.reset();
    loadingResult_ = true;
    notify();

    const AliveToken::Watch watch = alive_.watch();
    const std::shared_ptr<QuantApplicationService> service = service_;
    std::optional<QString> failure;
    try {
        // The member lets dispose cancel the read; the local copy below keeps the task alive until
        // this coroutine is done with it.
        readTask_ = service->startCashResultRead(runId);
        const std::shared_ptr<QuantReplayTask> task = readTask_;
        QCoro::Task<JsonObject> reading = task->result();
        const JsonObject result = co_await std::move(reading);
        QCoro::Task<void> cleaning = task->cleanup();
        // The cleanup is awaited before the watch is tested, so it is waited for even when the
        // workflow was disposed during the read. Until the test only locals are used.
        co_await std::move(cleaning);
        if (watch.expired())
            co_return;
        const JsonObject status = service->cashResultStatus(runId, result);
        if (hooks_.onResultLoaded)
            hooks_.onResultLoaded(*record, status);
        // Set after the hook has taken the result: if the hook throws, playbackReady stays false.
        loadedRunId_ = runId;
        // Playback starts by itself only for a completed run launched from here, and only once. If
        // the replay already showed live snapshots of it, it is not sent back to the start.
        if (autoplayRunId_ == runId && record->value(u"state").toString() == u"COMPLETED") {
            autoplayRunId_.reset();
            if (liveSnapshotRunId_ != runId && hooks_.onRestartPlayback)
                hooks_.onRestartPlayback();
        }
    } catch (...) {
        failure = quantFailureText(std::current_exception());
    }
    if (watch.expired())
        co_return;
    if (failure) {
        errorText_ = u"回测记录读取失败："_s + *failure;
        if (hooks_.onExecutionFailed)
            hooks_.onExecutionFailed(*errorText_);
    }
    // Reached after success and failure alike; left set, loadingResult_ would keep changed from
    // reading any later result.
    readTask_.reset();
    loadingResult_ = false;
    notify();
}

QCoro::Task<void> QuantReplayWorkflow::stop()
{
    // While starting, the launch is still in progress in start, so there is nothing to stop
    // through here yet.
    if (!runId_ || starting_)
        co_return;
    const AliveToken::Watch watch = alive_.watch();
    const std::shared_ptr<QuantApplicationService> service = service_;
    QCoro::Task<std::optional<QString>> stopping = failureOf(service->stop(*runId_));
    const std::optional<QString> failure = co_await std::move(stopping);
    if (watch.expired())
        co_return;
    if (failure)
        errorText_ = failure;
    // Goes through changed rather than notify, so that a run the stop has already ended gets its
    // result read at once.
    changed();
}

} // namespace tavrin
