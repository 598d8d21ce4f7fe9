/*
 * Starts stored strategies, optionally as cash backtests on historical data, and plays the frozen
 * bars to the running worker. Checks that need no waiting come first; then the environment is
 * resolved, the dataset frozen, the run record committed and a plan built, which the host starts
 * through the runtime. Worker messages, output and host events return through callbacks that hold
 * the service weakly and update the stored run or its queued previews. Playback needs a running
 * run and the snapshot kept for it at launch. Since the coroutines suspend between steps, service
 * and run state are checked again after waits.
 */
#include "app/quant/adapters/service/quant_application_service.h"

#include "app/quant/adapters/quant_dataset_repository.h"
#include "app/quant/adapters/service/quant_cash_configuration.h"
#include "app/quant/adapters/service/quant_log_limiter.h"
#include "app/quant/adapters/service/quant_placeholder_instrument.h"
#include "app/quant/adapters/service/quant_python_runtime.h"
#include "app/quant/adapters/service/quant_run_folder.h"
#include "app/quant/adapters/service/quant_run_id.h"
#include "app/quant/contracts/schema_validator.h"
#include "app/quant/contracts/strict_json.h"
#include "app/quant/host/quant_host_failure.h"
#include "app/quant/host/quant_host_service.h"
#include "app/quant/market/quant_example_bars.h"
#include "app/quant/persistence/quant_encoding.h"
#include "app/utils/async/detached_task.h"
#include "app/utils/clock/clock.h"
#include "app/utils/errors/exceptions.h"

#include <QCoroFuture>
#include <QDateTime>
#include <QtConcurrent>

namespace tavrin {

// What one start carries from its checks to its launch.
struct QuantApplicationService::StartRequest {
    QString strategyId;
    std::optional<QString> datasetId;
    // Set together with cashSettings: startRun and prepareAndLaunch dereference the account
    // whenever cash settings are present, without a check of its own.
    std::optional<QuantBacktestAccount> account;
    std::optional<JsonObject> cashSettings;
    std::optional<JsonObject> range;
    // Filled by startRun from the store, not by the entry points. prepareAndLaunch then adjusts
    // this copy for the one run, and the copy is what the run record keeps.
    JsonObject strategy;
};

namespace {

JsonObject withKey(JsonObject map, const QString &key, JsonValue value)
{
    map.insert(key, std::move(value));
    return map;
}

// Applied twice to a cash backtest: in startRun against the currency of the listed dataset, and in
// prepareAndLaunch against the frozen one, which is what the run really uses.
void checkAllocation(const QuantBacktestAccount &account, const JsonObject &settings,
                     const std::optional<QString> &quoteCurrency)
{
    if (const std::optional<QString> message =
            account.allocationError(settings.value(u"initial_cash").toString(), quoteCurrency))
        throw ArgumentError(*message);
}

} // namespace

// Leaves the dataset, account and cash settings unset, so the run gets no frozen history, no cash
// configuration and none of the capabilities that follow from them.
QCoro::Task<QString> QuantApplicationService::startStrategy(QString strategyId)
{
    StartRequest request;
    request.strategyId = std::move(strategyId);
    co_return co_await startRun(std::move(request));
}

QCoro::Task<QString> QuantApplicationService::startCashBacktest(QString strategyId, QString datasetId,
                                                                JsonObject cashSettings, QuantBacktestAccount account,
                                                                JsonObject historicalRange)
{
    const std::shared_ptr<QuantApplicationService> self = shared_from_this();
    StartRequest request;
    request.strategyId = std::move(strategyId);
    request.datasetId = std::move(datasetId);
    request.account = std::move(account);
    request.cashSettings = quantJsonClone(cashSettings).asObject();
    request.range = quantJsonClone(historicalRange).asObject();
    const QString runId = co_await self->startRun(std::move(request));
    // The run may have ended before its start returned, so playback begins only if it is still
    // running. Playback is detached: the caller gets the run id without waiting for the bars, and
    // a playback error does not reach it from here.
    if (self->host_->getRun(runId).state == QuantRunState::running)
        startDetached(self->playHistoricalBars(runId), QStringLiteral("playing a backtest's bars"));
    co_return runId;
}

QCoro::Task<QString> QuantApplicationService::startRun(StartRequest request)
{
    const std::shared_ptr<QuantApplicationService> self = shared_from_this();
    if (!self->usable() || self->hasUnconfirmedInterrupted())
        throw StateError(QStringLiteral("仍有中断资源未核对，或应用正在退出"));
    const JsonObject *stored = self->store_->index().strategies().find(request.strategyId);
    if (!stored)
        throw StateError(QStringLiteral("策略不存在"));
    request.strategy = copy(*stored);
    if (request.cashSettings) {
        // Stays empty when the dataset is not in the list, and the allocation check then gets no
        // quote currency.
        std::optional<QString> quote;
        for (const JsonValue &item : self->datasets_->items()) {
            if (request.datasetId && item.toObject().value(u"dataset_id").toString() == *request.datasetId)
                quote = item.toObject().value(u"instrument").toObject().value(u"quote_currency").toString();
        }
        checkAllocation(*request.account, *request.cashSettings, quote);
        if (!request.datasetId)
            throw StateError(QStringLiteral("现金回测必须绑定历史数据"));
        // The result is dropped, because this call only makes unusable settings fail before the
        // strategy is marked as starting. The real configuration is built in prepareAndLaunch with
        // the run id and the frozen instrument in place of the placeholder.
        quantCashConfiguration(*request.cashSettings, QStringLiteral("validation"),
                               quantPlaceholderInstrument(request.strategy.value(u"instrument").toString()),
                               request.strategy.value(u"timeframe").toString(), *self->validator_, false);
    }
    const std::optional<JsonObject> environment = self->environment();
    if (!environment)
        throw StateError(QStringLiteral("先明确选择并验证运行环境"));
    if (environment->value(u"kind").toString() != u"bundled" || !self->environmentVerified_)
        throw StateError(QStringLiteral("运行环境尚未验证，或 Release 拒绝开发环境"));
    // A strategy without a binding passes here; prepareAndLaunch binds it to the resolved
    // environment.
    const JsonValue binding = request.strategy.value(u"binding_id");
    if (binding.isString() && binding != environment->value(u"binding_id"))
        throw StateError(QStringLiteral("策略绑定与当前环境不符；选择原环境或明确重新绑定"));
    // Two sources are needed. A start still resolving its environment has no run record yet and
    // shows only in startingStrategies_, while a recorded run shows by its held slot. A second
    // start of the same strategy during either phase is refused.
    bool unfinished = self->startingStrategies_.contains(request.strategyId);
    for (const QuantIndexCollection::Entry &entry : self->store_->index().runs().entries()) {
        unfinished = unfinished || (entry.value.value(u"strategy_id").toString() == request.strategyId &&
                                    entry.value.value(u"slot_held").toBool());
    }
    if (unfinished)
        throw StateError(QStringLiteral("该策略已有未完成／未清理的运行"));
    if (self->host_->activeSlots() >= QuantHostService::kSlotLimit)
        throw QuantHostFailure(QStringLiteral("RESOURCE_LIMIT"), QStringLiteral("并发运行上限"));

    // From here the strategy is marked and shutdown waits for the start.
    const QString strategyId = request.strategyId;
    // There is no co_await between the check for unfinished runs and this insert. A suspension
    // there would let two starts of one strategy both pass the check.
    self->startingStrategies_.insert(strategyId);
    // The request and the result string are shared with the tracked work, so neither depends on
    // this coroutine's frame. The string carries the run id back because tracked work returns
    // nothing.
    auto shared = std::make_shared<StartRequest>(std::move(request));
    auto runId = std::make_shared<QString>();
    // The error is held until the mark is removed; otherwise a failed start would leave the
    // strategy counted as unfinished and block its next start.
    std::exception_ptr failure;
    try {
        co_await runTracked(self, prepareAndLaunch(self, shared, runId));
    } catch (...) {
        failure = std::current_exception();
    }
    self->startingStrategies_.remove(strategyId);
    if (failure)
        std::rethrow_exception(failure);
    co_return *runId;
}

QCoro::Task<void> QuantApplicationService::runTracked(std::shared_ptr<QuantApplicationService> self,
                                                      QCoro::Task<void> work)
{
    const quint64 key = self->trackWork(std::move(work));
    // A copy of the operation is taken, so the await does not depend on the map entry. The entry
    // is erased after success and failure alike, and only then is an error passed on.
    const SharedOperation<void> tracked = self->pendingWork_.at(key);
    std::exception_ptr failure;
    try {
        co_await tracked.join();
    } catch (...) {
        failure = std::current_exception();
    }
    self->pendingWork_.erase(key);
    if (failure)
        std::rethrow_exception(failure);
}

QCoro::Task<void> QuantApplicationService::prepareAndLaunch(std::shared_ptr<QuantApplicationService> self,
                                                            std::shared_ptr<StartRequest> request,
                                                            std::shared_ptr<QString> runIdOut)
{
    JsonObject &strategy = request->strategy;
    const JsonObject environment = co_await self->resolveEnvironment();
    // The wait above may have outlasted the service's readiness, so what startRun checked is no
    // longer proof.
    if (!self->usable())
        throw StateError(QStringLiteral("运行记录尚未就绪或应用正在关闭"));
    const JsonValue bindingId = environment.value(u"binding_id");
    if (!strategy.value(u"binding_id").isString()) {
        // The store is read again, as the strategy may have been deleted or bound during the wait.
        // If it was unbound at the start, is now bound to "a", and the environment resolved to
        // "b", the start fails and the newer binding is not overwritten.
        const JsonObject *stored = self->store_->index().strategies().find(request->strategyId);
        if (!stored)
            throw StateError(QStringLiteral("策略不存在"));
        if (stored->value(u"binding_id").isString() && stored->value(u"binding_id") != bindingId)
            throw StateError(QStringLiteral("策略环境绑定已变化"));
        self->commit(JsonObject{{QStringLiteral("kind"), "strategy"},
                                {QStringLiteral("value"), withKey(copy(*stored), QStringLiteral("binding_id"), bindingId)}});
        // The request's copy was taken before the commit, so it needs the same binding for the run
        // record to agree with the store.
        strategy.insert(QStringLiteral("binding_id"), bindingId);
    }
    // The id is made before the dataset is frozen, because the frozen copy is made for this run
    // id.
    const QString runId = quantNewRunId();
    std::optional<QuantDatasetSnapshot> frozen;
    if (request->datasetId) {
        frozen = co_await self->datasets_->freezeRun(*request->datasetId, runId, request->range);
        // A snapshot reads its bars from the stored document when first
        // asked; that happens here on a worker, not on this thread while
        // the bars play.
        QFuture<void> reading = QtConcurrent::run([snapshot = *frozen] { snapshot.bars(); });
        co_await reading;
    }
    if (!self->usable())
        throw StateError(QStringLiteral("应用正在关闭"));

    JsonObject instrument = quantPlaceholderInstrument(strategy.value(u"instrument").toString());
    std::optional<JsonObject> historyBinding;
    if (frozen) {
        const JsonObject dataset = decodeQuantJson(frozen->datasetJson()).asObject();
        instrument = dataset.value(u"instrument").toObject();
        // A cash backtest takes its product and timeframe from the dataset, so the comparison
        // below holds for it by construction. A dataset used without cash settings must already
        // match the strategy's own values.
        if (request->cashSettings) {
            strategy.insert(QStringLiteral("instrument"), instrument.value(u"instrument_id"));
            strategy.insert(QStringLiteral("timeframe"), dataset.value(u"timeframe"));
        }
        if (instrument.value(u"instrument_id") != strategy.value(u"instrument") ||
            dataset.value(u"timeframe") != strategy.value(u"timeframe"))
            throw QuantHostFailure(QStringLiteral("INVALID_ARGUMENT"),
                                   QStringLiteral("策略产品或周期与所选历史数据不一致"));
        const JsonObject specification = decodeQuantJson(frozen->specificationJson()).asObject();
        // playBars compares the hash stored here with that of the snapshot it is about to send,
        // which ties the record to the exact data played.
        historyBinding = JsonObject{{QStringLiteral("format"), "tavrin.quant.historical-run/1"},
                                    {QStringLiteral("dataset"), dataset},
                                    {QStringLiteral("snapshot_sha256"), frozen->storedSha256()},
                                    {QStringLiteral("performance_start"), specification.value(u"performance_start")},
                                    {QStringLiteral("driver_version"), "closed-bars/1"},
                                    {QStringLiteral("no_broker"), !request->cashSettings.has_value()}};
    }
    const QString timeframe = strategy.value(u"timeframe").toString();
    std::optional<JsonObject> cashConfiguration;
    if (request->cashSettings) {
        cashConfiguration = quantCashConfiguration(*request->cashSettings, runId, quantJsonClone(instrument).asObject(),
                                                   timeframe, *self->validator_);
        checkAllocation(*request->account, *request->cashSettings,
                        instrument.value(u"quote_currency").toString());
    }
    std::optional<JsonObject> example;
    if (!frozen && strategy.value(u"example_bars").toBool())
        example = QuantExampleBars::snapshot();

    const QString source = strategy.value(u"source").toString();
    // Frozen history comes first, then the built-in example bars, then a fixed marker for a run
    // that no bars will drive. The example is only looked up when nothing is frozen.
    const QString datasetId = frozen    ? frozen->id()
                              : example ? QuantExampleBars::id(*example)
                                        : QStringLiteral("p1:no-market-driver");
    const JsonObject run = newRunRecord(runId, request->strategyId, source.toUtf8(), strategy.value(u"parameters"),
                                        bindingId, datasetId);
    // Two forms are kept from here on: the short run goes to the host in createRun, while the
    // extended value is committed to the store and handed to the plan as its record.
    JsonObject value = run;
    value.append(QStringLiteral("name"), strategy.value(u"name"));
    if (request->account)
        value.append(QStringLiteral("backtest_account"), request->account->toJson());
    if (cashConfiguration)
        value.append(QStringLiteral("cash_configuration"), *cashConfiguration);
    if (example) {
        value.append(QStringLiteral("example_dataset"), *example);
        value.append(QStringLiteral("example_bars_sent"), 0);
    }
    if (historyBinding) {
        value.append(QStringLiteral("history_binding"), *historyBinding);
        // Playback starts only while this count is zero, which keeps one run from being played a
        // second time.
        value.append(QStringLiteral("history_bars_sent"), 0);
        value.append(QStringLiteral("history_inputs_complete"), false);
    }
    appendUnstartedState(value);
    value.append(QStringLiteral("environment"), environment);
    value.append(QStringLiteral("host_limits"), JsonObject{{QStringLiteral("startup_timeout_ms"), 30000},
                                                          {QStringLiteral("stop_timeout_ms"), 5000},
                                                          {QStringLiteral("max_concurrent"), QuantHostService::kSlotLimit}});
    value.append(QStringLiteral("strategy"), strategy);
    // The record must be in the store before the start, since the output and progress handlers
    // look the run up there.
    self->commit(JsonObject{{QStringLiteral("kind"), "run"}, {QStringLiteral("value"), value}});
    *runIdOut = runId;

    if (frozen) {
        self->frozenSnapshots_.insert_or_assign(runId, *frozen);
        // The release action is stored in the service itself, so a strong pointer would make the
        // service keep itself alive. When run, the action drops the snapshot held for playback.
        std::weak_ptr<QuantApplicationService> weak = self;
        self->releaseActions_.insert_or_assign(runId, [weak, runId] {
            if (const auto service = weak.lock())
                service->frozenSnapshots_.erase(runId);
        });
    }

    QuantPythonPlan plan;
    plan.runId = runId;
    plan.mode = QStringLiteral("backtest");
    plan.python = environment.value(u"python").toString();
    plan.worker = environment.value(u"worker").toString();
    plan.sdkRoot = environment.value(u"sdk_root").toString();
    plan.sdkFiles = environment.value(u"sdk_files").toObject();
    plan.runDirectory = quantRunDirectory(self->hostDirectory_, runId);
    plan.source = source.toUtf8();
    plan.className = strategy.value(u"class_name").toString();
    plan.parameters = copy(strategy.value(u"parameters").toObject());
    plan.instrument = instrument;
    plan.timeframe = timeframe;
    // The worker's start time is the open of the first frozen bar. Example runs and runs without
    // bars use fixed times, so their start does not depend on the wall clock.
    const QString start = frozen    ? decodeQuantJson(frozen->datasetJson()).asObject().value(u"first_open").toString()
                          : example ? QStringLiteral("2026-01-01T00:00:00Z")
                                    : QStringLiteral("1970-01-01T00:00:00Z");
    plan.startTime = QDateTime::fromString(start, Qt::ISODateWithMs);
    for (const QStringView name : {u"schema", u"methods", u"python-api", u"policy"}) {
        if (!self->parts_.assets.value(name).isObject())
            throw StateError(QStringLiteral("量化主机缺少合约文件 ") + name.toString());
        plan.assets.insert(name.toString(), self->parts_.assets.value(name));
    }
    // Falls back to 10000 ms when the strategy gives no value readable as an integer.
    plan.callbackTimeoutMs = int(strategy.value(u"callback_timeout_ms").asNumber().toInt64().value_or(10000));
    for (const JsonValue &capability : strategy.value(u"capabilities").toArray())
        plan.capabilities.insert(capability.toString());
    // Some capabilities follow from the run and not from the strategy's own list. A strategy that
    // declares none still gets history.read, account.read and orders.write in a cash backtest on
    // frozen data.
    if (frozen)
        plan.capabilities.insert(QStringLiteral("history.read"));
    if (cashConfiguration) {
        plan.capabilities.insert(QStringLiteral("account.read"));
        plan.capabilities.insert(QStringLiteral("orders.write"));
    }
    plan.record = value;
    std::weak_ptr<QuantApplicationService> weak = self;
    plan.onMessages = [weak, runId](const QList<JsonObject> &events) {
        if (const auto service = weak.lock())
            service->committed(runId, events);
    };
    plan.onOutput = self->outputSink(runId);
    // The returned snapshot is not inspected here, so a start that ends in another state without
    // throwing still yields a run id; startCashBacktest reads the state itself before playing
    // bars.
    co_await startPlanned(self, std::move(plan), run);
}

QCoro::Task<QuantRunSnapshot> QuantApplicationService::startPlanned(std::shared_ptr<QuantApplicationService> self,
                                                                   QuantPythonPlan plan, JsonObject run)
{
    // Copied out first, because the plan is moved away on the next line.
    const QString runId = plan.runId;
    // The host is started with a run id alone, so the plan has to be registered under that id
    // beforehand.
    self->parts_.runtime->registerPlan(std::move(plan));
    self->planned_.insert(runId);
    self->host_->createRun(run);
    // Subscribing between creation and start means events raised during the start are already
    // followed.
    self->followRun(runId);
    self->sync(self->host_->getRun(runId));
    co_await self->host_->startRun(runId);
    // Read again after the wait, since the snapshot synced before the start no longer describes
    // the run.
    const QuantRunSnapshot started = self->host_->getRun(runId);
    self->sync(started);
    co_return started;
}

JsonObject QuantApplicationService::newRunRecord(const QString &runId, const QString &strategyId, QByteArrayView source,
                                                 const JsonValue &parameters, const JsonValue &bindingId,
                                                 const QString &datasetId)
{
    // Source and parameters enter as digests, so this short record identifies them without
    // containing them. The state is the one before any launch.
    return JsonObject{{QStringLiteral("schema_version"), 1},
                      {QStringLiteral("run_id"), runId},
                      {QStringLiteral("strategy_id"), strategyId},
                      {QStringLiteral("source_sha256"), quantSha256(source)},
                      {QStringLiteral("parameters_sha256"), quantDigest(parameters)},
                      {QStringLiteral("binding_id"), bindingId},
                      {QStringLiteral("dataset_id"), datasetId},
                      {QStringLiteral("model"), "cash-long-ohlcv/1"},
                      {QStringLiteral("state"), "CREATED"}};
}

void QuantApplicationService::appendUnstartedState(JsonObject &value)
{
    // Nothing has been launched yet, so there is no slot to free and nothing to clean up; that is
    // why cleanup and launch already count as settled.
    value.append(QStringLiteral("slot_held"), false);
    value.append(QStringLiteral("cleanup_confirmed"), true);
    value.append(QStringLiteral("launch_settled"), true);
    value.append(QStringLiteral("interrupted"), false);
    value.append(QStringLiteral("failure"), nullptr);
    value.append(QStringLiteral("cleanup_failures"), JsonArray());
    value.append(QStringLiteral("output"), "");
    value.append(QStringLiteral("messages"), JsonArray());
}

std::function<void(const QString &)> QuantApplicationService::outputSink(const QString &runId)
{
    std::weak_ptr<QuantApplicationService> weak = weak_from_this();
    return [weak, runId](const QString &text) {
        if (const auto service = weak.lock()) {
            const JsonObject *run = service->storedRun(runId);
            // Output waiting in the preview queue is newer than the stored text, so it is extended
            // first. With "a" stored, "ab" pending and "c" arriving, "abc" is queued; building on
            // the stored text would give "ac" and lose the "b". A pending preview without output
            // falls back to the stored text.
            const std::optional<JsonObject> pending = service->previews_.pending(runId);
            const QString before = pending && pending->contains(u"output") ? pending->value(u"output").toString()
                                   : run ? run->value(u"output").toString()
                                         : QString();
            // The earliest output is kept; once it is full, later text is dropped.
            service->queuePreview(runId, JsonObject{{QStringLiteral("output"), QuantLogLimiter::prefix(before + text)}});
        }
    };
}

void QuantApplicationService::followRun(const QString &runId)
{
    // The service keeps the subscription, and the callback holds the service only weakly, so the
    // two do not keep each other alive. An event that comes after the service is gone is ignored.
    std::weak_ptr<QuantApplicationService> weak = weak_from_this();
    runSubscriptions_.push_back(host_->subscribeRunEvents(runId, [weak](const QuantRunEvent &event) {
        const auto service = weak.lock();
        if (!service)
            return;
        try {
            service->sync(event.snapshot);
        } catch (...) {
            // A fold that fails changes nothing; a failed commit has
            // already put the service into its failure state.
        }
    }));
}

QCoro::Task<void> QuantApplicationService::stop(QString runId)
{
    const std::shared_ptr<QuantApplicationService> self = shared_from_this();
    co_await self->host_->stopRun(runId);
    // Reached only if the host's stop did not throw; the state is then folded in at once, without
    // relying on an event.
    self->sync(self->host_->getRun(runId));
}

std::optional<JsonObject> QuantApplicationService::executionSnapshot(const QString &runId) const
{
    // There is no entry until playback has recorded its first progress, and the result is empty
    // until then.
    const auto found = executionSnapshots_.find(runId);
    if (found == executionSnapshots_.end())
        return std::nullopt;
    return copy(found->second);
}

void QuantApplicationService::recordPlayProgress(const QString &runId, qint64 barsSent, const JsonObject &snapshot)
{
    executionSnapshots_.insert_or_assign(runId, snapshot);
    const JsonObject *run = storedRun(runId);
    // Without a held snapshot the total is 0. With 250 bars, a count of 200 updates only the
    // number sent, while 250 also marks the inputs complete in the same preview, so the two never
    // appear out of step.
    const qsizetype total = frozenSnapshots_.contains(runId) ? frozenSnapshots_.at(runId).barCount() : 0;
    JsonObject fields{{QStringLiteral("history_bars_sent"), barsSent}};
    if (run && barsSent == total)
        fields.insert(QStringLiteral("history_inputs_complete"), true);
    queuePreview(runId, fields);
}

QCoro::Task<void> QuantApplicationService::playHistoricalBars(QString runId)
{
    const std::shared_ptr<QuantApplicationService> self = shared_from_this();
    const JsonObject *run = self->storedRun(runId);
    if (!run)
        throw StateError(QStringLiteral("运行不存在"));
    // The planned_ test comes first, so the host is not asked about a run this service has not
    // planned, such as one known only from its stored record.
    const bool running = self->planned_.contains(runId) && self->host_->getRun(runId).state == QuantRunState::running;
    if (!self->usable() || !running || self->historicalPlaying(runId) || !run->value(u"history_binding").isObject() ||
        run->value(u"history_bars_sent").asNumber().toInt64().value_or(0) != 0)
        throw StateError(QStringLiteral("历史运行未就绪、已开始或已结束"));
    // The task begins running when it is called and may be finished already, in which case it is
    // not registered as playing. The erase below has no effect if there is no entry.
    const SharedOperation<void> playing(play(self, runId));
    if (!playing.isFinished())
        self->historicalPlays_.insert_or_assign(runId, playing);
    self->publish();
    std::exception_ptr failure;
    try {
        co_await playing.join();
    } catch (...) {
        failure = std::current_exception();
    }
    self->historicalPlays_.erase(runId);
    self->publish();
    if (failure)
        std::rethrow_exception(failure);
}

QCoro::Task<void> QuantApplicationService::play(std::shared_ptr<QuantApplicationService> self, QString runId)
{
    // C++ does not allow co_await inside a catch handler, so the error is carried out of it before
    // failRun is awaited.
    std::exception_ptr error;
    try {
        co_await playBars(self, runId);
    } catch (...) {
        error = std::current_exception();
    }
    if (!error)
        co_return;
    // Only a run that is still running is turned into a failed one; a run that ended during
    // playback keeps its own outcome. The error is rethrown either way.
    if (self->host_->getRun(runId).state == QuantRunState::running)
        co_await self->host_->failRun(runId, error);
    self->sync(self->host_->getRun(runId));
    std::rethrow_exception(error);
}

QCoro::Task<void> QuantApplicationService::playBars(std::shared_ptr<QuantApplicationService> self, QString runId)
{
    // The captured references point into this coroutine's frame, so they stay valid across the
    // suspensions of the loop.
    const auto isRunning = [&] {
        return self->usable() && self->host_->getRun(runId).state == QuantRunState::running;
    };
    const auto frozen = self->frozenSnapshots_.find(runId);
    if (frozen == self->frozenSnapshots_.end())
        throw StateError(QStringLiteral("历史运行未持有冻结数据"));
    // A copy, because the run's release action may erase the map entry while a delivery is
    // awaited.
    const QuantDatasetSnapshot snapshot = frozen->second;
    const JsonObject *run = self->storedRun(runId);
    if (!run || snapshot.id() != run->value(u"dataset_id").toString() ||
        snapshot.storedSha256() != run->value(u"history_binding").toObject().value(u"snapshot_sha256").toString())
        throw StateError(QStringLiteral("历史运行冻结身份不符"));
    qint64 lastProgressMs = 0;
    qsizetype index = 0;
    while (index < snapshot.barCount()) {
        // Checked before each delivery, as the run can stop or the service close during the
        // previous one. That ends playback quietly and is not an error.
        if (!isRunning())
            co_return;
        const std::shared_ptr<QuantRunInputs> inputs = self->parts_.runtime->inputs(runId);
        if (!inputs)
            throw StateError(QStringLiteral("运行未就绪"));
        // With 250 bars and a limit of 100 the deliveries hold 100, 100 and 50. A limit below 1
        // counts as 1, so the index moves forward each turn and the loop ends.
        const qsizetype count = std::min(std::max<qsizetype>(1, inputs->maxBarsPerDelivery()), snapshot.barCount() - index);
        QList<JsonObject> bars;
        bars.reserve(count);
        for (qsizetype i = 0; i < count; ++i)
            bars.append(snapshot.barAt(index + i));
        // The bars sent and the snapshot of the same bar advance together,
        // at most once per preview interval and after the last bar.
        const qint64 now = Clock::current().nowMs();
        const bool last = index + count == snapshot.barCount();
        const bool due = last || index == 0 || now - lastProgressMs >= QuantPreviewQueue::kFlushDelay.count();
        QCoro::Task<std::optional<JsonObject>> delivery = inputs->deliverBars(std::move(bars), due);
        const std::optional<JsonObject> progress = co_await std::move(delivery);
        index += count;
        // A delivery may bring no snapshot. The index still advances, but lastProgressMs stays as
        // it was, so a due snapshot is asked for again with the next delivery.
        if (progress) {
            lastProgressMs = now;
            self->recordPlayProgress(runId, index, *progress);
        }
    }
    // Pushes out the last queued progress before the worker is told that its inputs have ended. A
    // dataset without bars skips the loop and still reaches endInputs if the run is running.
    self->flushPreviews();
    if (isRunning()) {
        if (const std::shared_ptr<QuantRunInputs> inputs = self->parts_.runtime->inputs(runId))
            co_await inputs->endInputs();
    }
}

} // namespace tavrin
