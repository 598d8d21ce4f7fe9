/*
 * Keeps the runs, strategies, accounts and selected environment of one host directory in an index
 * journal and coordinates the host, the datasets and the environment checks around it. Writers
 * build a record of a "kind" and a "value" and hand it to commit(). Progress of runs arrives
 * through committed(), which queues previews for a later flush, and through sync(), which folds in
 * a whole snapshot. Coroutines hold the service by a shared pointer and look records up again
 * after a suspension, because the index may have changed meanwhile. shutdown() drains all of this
 * before it gives up the lease.
 */
#include "app/quant/adapters/service/quant_application_service.h"

#include "app/quant/adapters/quant_canonical_copy.h"
#include "app/quant/adapters/quant_dataset_repository.h"
#include "app/quant/adapters/service/quant_environment_operations.h"
#include "app/quant/adapters/service/quant_python_runtime.h"
#include "app/quant/adapters/service/quant_run_folder.h"
#include "app/quant/backtest/cash/rules/quant_backtest_account.h"
#include "app/quant/adapters/service/quant_process_group_probe.h"
#include "app/quant/adapters/service/quant_run_identity.h"
#include "app/quant/adapters/service/quant_run_preview.h"
#include "app/quant/contracts/schema_validator.h"
#include "app/quant/contracts/strict_json.h"
#include "app/quant/host/quant_failure_text.h"
#include "app/quant/host/quant_host_service.h"
#include "app/quant/persistence/quant_encoding.h"
#include "app/utils/async/detached_task.h"
#include "app/utils/errors/exceptions.h"
#include "app/utils/json/json_value.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <chrono>

namespace tavrin {

namespace {

// A terminal state alone is not enough: a FAILED run that still has slot_held set, or lacks
// cleanup_confirmed, counts as unfinished, so the next start marks it interrupted.
bool isFinishedRun(const JsonObject &run)
{
    const QString state = run.value(u"state").toString();
    const bool terminal = state == u"STOPPED" || state == u"COMPLETED" || state == u"FAILED";
    return terminal && run.value(u"cleanup_confirmed").toBool() && !run.value(u"slot_held").toBool();
}

// Started detached by commit(), where no caller is left to receive an exception.
QCoro::Task<void> closeQuietly(QuantHostService &host)
{
    try {
        co_await host.close();
    } catch (...) {
        // The service has failed already; the host's own state tells the rest.
    }
}

// Throwing here during construction also frees the lease, which is already a built member by then.
JsonObject schemaOf(const JsonObject &assets)
{
    const JsonValue *schema = assets.find(u"schema");
    if (!schema || !schema->isObject())
        throw StateError(QStringLiteral("量化主机缺少合约结构"));
    return schema->asObject();
}

} // namespace

// The initialisers run in the order the members are declared. The lease comes first, so the
// directory is locked before anything else happens and acquire() reads hostDirectory before it is
// moved from; validator_ needs parts_ to be in place already.
QuantApplicationService::QuantApplicationService(QString hostDirectory, Parts parts)
    : storageLease_(QuantApplicationLease::acquire(hostDirectory)),
      hostDirectory_(std::move(hostDirectory)),
      parts_(std::move(parts)),
      validator_(std::make_shared<const QuantSchemaValidator>(schemaOf(parts_.assets)))
{
}

QuantApplicationService::~QuantApplicationService() = default;

QString QuantApplicationService::indexFileName() { return QStringLiteral("index.jsonl"); }

std::shared_ptr<QuantApplicationService> QuantApplicationService::create(QString hostDirectory, Parts parts)
{
    // The constructor is private, so std::make_shared cannot reach it.
    std::shared_ptr<QuantApplicationService> service(
        new QuantApplicationService(std::move(hostDirectory), std::move(parts)));
    // A failed start-up destroys the service, which lets go of the lease.
    service->startUp();
    return service;
}

void QuantApplicationService::startUp()
{
    // The order matters: the index must be open before old runs can be marked, and they are marked
    // before a host exists that could add new ones.
    store_.emplace(QuantIndexStore::open(hostDirectory_ + u'/' + indexFileName()));
    markInterruptedRuns();
    host_ = std::make_unique<QuantHostService>(parts_.runtime, validator_);
    datasets_ = std::make_unique<QuantDatasetRepository>(hostDirectory_ + QStringLiteral("/datasets"),
                                                         QString::fromUtf8(Json::compact(schemaOf(parts_.assets))));
}

void QuantApplicationService::markInterruptedRuns()
{
    // The ids are collected first, because commit() changes the index this loop walks over. Runs
    // already marked are skipped, so a clean-up confirmed by retryCleanup() is not undone at the
    // next start.
    QStringList unfinished;
    for (const QuantIndexCollection::Entry &entry : store_->index().runs().entries()) {
        if (!entry.value.value(u"interrupted").toBool() && !isFinishedRun(entry.value))
            unfinished.append(entry.key);
    }
    // Whatever the earlier process left running may still live: only a
    // clean-up retry (the process-group probe) confirms it gone.
    for (const QString &runId : unfinished) {
        // A "run.resource" record names the run and only the fields that change, while a "run"
        // record, as sync() writes it, carries the whole run.
        commit(JsonObject{{QStringLiteral("kind"), "run.resource"},
                          {QStringLiteral("value"), JsonObject{{QStringLiteral("run_id"), runId},
                                                               {QStringLiteral("interrupted"), true},
                                                               {QStringLiteral("cleanup_confirmed"), false}}}});
    }
}

JsonObject QuantApplicationService::copy(const JsonObject &map)
{
    return quantCanonicalCopy(map);
}

// Points into the live index and is null for an unknown id. Use it only up to the next commit or
// suspension, then look the run up again.
const JsonObject *QuantApplicationService::storedRun(const QString &runId) const
{
    return store_->index().runs().find(runId);
}

// commit() does not test closing_, so a change can still come in after shutdown() has closed the
// list; it is then not announced.
void QuantApplicationService::publish()
{
    if (!changes_.isClosed())
        changes_.notify();
}

JsonArray QuantApplicationService::runs() const
{
    const QList<QuantIndexCollection::Entry> &entries = store_->index().runs().entries();
    JsonArray list;
    list.reserve(entries.size());
    // Walks the index backwards, so the run entered last comes first; strategies() keeps the index
    // order.
    for (auto entry = entries.crbegin(); entry != entries.crend(); ++entry)
        list.append(copy(entry->value));
    return list;
}

JsonArray QuantApplicationService::strategies() const
{
    JsonArray list;
    for (const QuantIndexCollection::Entry &entry : store_->index().strategies().entries())
        list.append(copy(entry.value));
    return list;
}

QList<QuantBacktestAccount> QuantApplicationService::backtestAccounts() const
{
    QList<QuantBacktestAccount> accounts;
    for (const QuantIndexCollection::Entry &entry : store_->index().accounts().entries())
        accounts.append(QuantBacktestAccount::fromJson(copy(entry.value)));
    return accounts;
}

std::optional<JsonObject> QuantApplicationService::environment() const
{
    const std::optional<JsonObject> &selected = store_->index().environment();
    if (!selected)
        return std::nullopt;
    return copy(*selected);
}

bool QuantApplicationService::hasUnconfirmedInterrupted() const
{
    for (const QuantIndexCollection::Entry &entry : store_->index().runs().entries()) {
        if (entry.value.value(u"interrupted").toBool() && !entry.value.value(u"cleanup_confirmed").toBool())
            return true;
    }
    return false;
}

QList<JsonObject> QuantApplicationService::readRunRecords(const QString &runId) const
{
    // The index is asked first, so an id it does not know is never turned into a path.
    if (!storedRun(runId))
        throw StateError(QStringLiteral("Unknown run"));
    QFile file(quantRunDirectory(hostDirectory_, runId) + QStringLiteral("/events.jsonl"));
    if (!file.exists())
        return {};
    if (!file.open(QIODevice::ReadOnly))
        throw StateError(QStringLiteral("运行日志无法读取"));
    return QuantFileJournal::recover(file.readAll());
}

QCoro::Task<QuantDatasetSnapshot> QuantApplicationService::readRunDataset(QString runId)
{
    const std::shared_ptr<QuantApplicationService> self = shared_from_this();
    const JsonObject *run = storedRun(runId);
    if (!run || !run->value(u"history_binding").isObject())
        throw StateError(QStringLiteral("运行未绑定历史数据"));
    // Taken out of the record before the read suspends, since the run pointer may not outlast the
    // wait.
    const JsonObject binding = run->value(u"history_binding").asObject();
    const QString datasetId = binding.value(u"dataset").toObject().value(u"dataset_id").toString();
    const QString digest = binding.value(u"snapshot_sha256").toString();
    co_return co_await self->datasets_->readRun(runId, datasetId, digest);
}

void QuantApplicationService::saveBacktestAccount(const QuantBacktestAccount &account)
{
    if (!usable())
        throw StateError(QStringLiteral("量化服务尚未就绪"));
    // Must come before commit(), which treats every exception from the store as a lasting failure
    // of the service; a bad account should only fail this call.
    account.validate();
    commit(JsonObject{{QStringLiteral("kind"), "backtest.account"}, {QStringLiteral("value"), account.toJson()}});
}

QString QuantApplicationService::saveStrategy(const QuantStrategyDraft &draft)
{
    if (!usable())
        throw StateError(QStringLiteral("运行记录尚未就绪或应用正在关闭"));
    QString id;
    if (draft.id) {
        id = *draft.id;
    } else {
        // Microseconds, moved on by one when a save within the same
        // microsecond would reuse the last id.
        const qint64 now = std::chrono::duration_cast<std::chrono::microseconds>(
                               std::chrono::system_clock::now().time_since_epoch())
                               .count();
        // Ids keep rising even when the clock steps back: with a last value of 500 and a clock at
        // 480 the new id ends in 501.
        lastStrategyMicros_ = std::max(now, lastStrategyMicros_ + 1);
        id = QStringLiteral("strategy:") + QString::number(lastStrategyMicros_);
    }
    const JsonObject *stored = store_->index().strategies().find(id);
    // The binding comes from the stored record, not from the draft, so saving an edited strategy
    // keeps its environment. A new strategy starts with a null binding.
    const JsonValue binding = stored ? stored->value(u"binding_id") : JsonValue();
    const JsonObject value = draft.record(id, binding, *validator_);
    commit(JsonObject{{QStringLiteral("kind"), "strategy"}, {QStringLiteral("value"), value}});
    return id;
}

void QuantApplicationService::updateStrategyParameters(const QString &strategyId, const JsonObject &parameters)
{
    if (!usable())
        throw StateError(QStringLiteral("运行记录尚未就绪或应用正在关闭"));
    const JsonObject *stored = store_->index().strategies().find(strategyId);
    if (!stored)
        throw StateError(QStringLiteral("所选策略已不存在"));
    JsonObject value = copy(*stored);
    // The given map replaces the stored parameters whole, so keys it lacks are gone; the other
    // fields of the strategy stay as they were.
    value.insert(QStringLiteral("parameters"), copy(parameters));
    commit(JsonObject{{QStringLiteral("kind"), "strategy"}, {QStringLiteral("value"), value}});
}

QCoro::Task<JsonObject> QuantApplicationService::selectEnvironment(JsonObject environment)
{
    const std::shared_ptr<QuantApplicationService> self = shared_from_this();
    if (!self->usable())
        throw StateError(QStringLiteral("量化服务尚未就绪"));
    // Each selection takes a number and compares it after the wait. If A takes 1 and B takes 2
    // while A is still verifying, A finds 1 against 2, throws, and its handler leaves the flags to
    // B.
    const quint64 generation = ++self->environmentGeneration_;
    // An earlier verification stops counting at once. If this selection fails, the flag stays
    // false although the index still holds the environment selected before.
    self->environmentVerified_ = false;
    self->environmentValidating_ = true;
    self->publish();
    JsonObject verified;
    try {
        QCoro::Task<JsonObject> verifying = self->parts_.environments->verify(std::move(environment));
        verified = co_await std::move(verifying);
        if (generation != self->environmentGeneration_)
            throw StateError(QStringLiteral("Environment validation superseded"));
        // Checked a second time, because the service may have failed or begun to close while the
        // verification was under way.
        if (!self->usable())
            throw StateError(QStringLiteral("运行记录尚未就绪或应用正在关闭"));
        self->environmentError_.reset();
        self->commit(JsonObject{{QStringLiteral("kind"), "environment"}, {QStringLiteral("value"), verified}});
        // Set only after the commit, so a verified environment is always one that the journal
        // holds.
        self->environmentVerified_ = true;
    } catch (const std::exception &error) {
        // A superseded selection skips this block but still rethrows, so its own caller learns of
        // it.
        if (generation == self->environmentGeneration_) {
            self->environmentVerified_ = false;
            self->environmentError_ = exceptionText(error);
            self->environmentValidating_ = false;
            self->publish();
        }
        throw;
    }
    self->environmentValidating_ = false;
    self->publish();
    co_return self->copy(verified);
}

QCoro::Task<void> QuantApplicationService::selectBundledEnvironment(std::optional<QString> bindingId, bool useDefault)
{
    const std::shared_ptr<QuantApplicationService> self = shared_from_this();
    if (!self->usable())
        throw StateError(QStringLiteral("运行记录尚未就绪或应用正在关闭"));
    if (!self->parts_.environments)
        throw StateError(QStringLiteral("当前应用未提供内置 Python 环境"));
    if (!bindingId && !useDefault) {
        const std::optional<JsonObject> selected = self->environment();
        // A selected environment of another kind leaves bindingId empty, and the request then goes
        // out without a binding.
        if (selected && selected->value(u"kind") == JsonValue("bundled") && selected->value(u"binding_id").isString())
            bindingId = selected->value(u"binding_id").asString();
    }
    QCoro::Task<JsonObject> resolving = self->parts_.environments->resolveBundled(std::move(bindingId));
    const JsonObject resolved = co_await std::move(resolving);
    co_await self->selectEnvironment(resolved);
}

QCoro::Task<JsonObject> QuantApplicationService::resolveSdkExportEnvironment()
{
    const std::shared_ptr<QuantApplicationService> self = shared_from_this();
    if (!self->usable())
        throw StateError(QStringLiteral("本地环境尚未就绪"));
    if (!self->environmentVerified_)
        co_await self->selectBundledEnvironment(std::nullopt);
    // Verified anew even right after a selection, so the file list belongs to the folder as it is
    // now.
    QCoro::Task<JsonObject> resolving = self->resolveEnvironment();
    JsonObject environment = co_await std::move(resolving);
    // The runtime lists its SDK's files below its "src" folder; the export
    // names them below the SDK's project folder around it.
    const QString sourceRoot = QDir::cleanPath(environment.value(u"sdk_root").toString());
    if (QFileInfo(sourceRoot).fileName() != u"src")
        throw StateError(QStringLiteral("SDK 文件清单不完整"));
    // For an sdk_root of "/x/sdk/src" and a file "a/b.py", the result has the root "/x/sdk" and
    // the file "src/a/b.py". Both must change together, or root and file name no longer join to
    // the real path.
    JsonObject files;
    for (const JsonMember &member : environment.value(u"sdk_files").toObject())
        files.append(QStringLiteral("src/") + member.key, member.value);
    environment.insert(QStringLiteral("sdk_root"), QFileInfo(sourceRoot).path());
    environment.insert(QStringLiteral("sdk_files"), files);
    co_return environment;
}

void QuantApplicationService::bindStrategyEnvironment(const QString &strategyId)
{
    const std::optional<JsonObject> selected = environment();
    const JsonObject *stored = store_->index().strategies().find(strategyId);
    // Looks through all runs of the strategy, also ended ones, because a run can reach a terminal
    // state and still hold its slot until its clean-up is done.
    bool slotHeld = false;
    for (const QuantIndexCollection::Entry &entry : store_->index().runs().entries()) {
        if (entry.value.value(u"strategy_id") == JsonValue(strategyId) && entry.value.value(u"slot_held").toBool())
            slotHeld = true;
    }
    // startingStrategies_ is tested besides the slot, so the binding is not changed for a strategy
    // listed there even when no run record shows a held slot.
    if (closing_ || !environmentVerified_ || !selected || !stored || startingStrategies_.contains(strategyId) || slotHeld)
        throw StateError(QStringLiteral("环境未就绪、策略不存在或仍有运行资源"));
    JsonObject value = copy(*stored);
    value.insert(QStringLiteral("binding_id"), selected->value(u"binding_id"));
    commit(JsonObject{{QStringLiteral("kind"), "strategy"}, {QStringLiteral("value"), value}});
}

QCoro::Task<void> QuantApplicationService::prepareStrategyEnvironment(std::optional<QString> strategyId)
{
    const std::shared_ptr<QuantApplicationService> self = shared_from_this();
    if (!self->usable())
        throw StateError(QStringLiteral("运行记录尚未就绪或应用正在关闭"));
    if (!self->parts_.environments)
        throw StateError(QStringLiteral("当前应用未提供内置 Python 环境"));
    // Stays null without a strategy or for an unbound one. A text starting with "bundle:" is
    // requested as it is, and any other text is refused below.
    JsonValue binding;
    if (strategyId) {
        const JsonObject *stored = self->store_->index().strategies().find(*strategyId);
        if (!stored)
            throw StateError(QStringLiteral("策略不存在，请先保存策略"));
        binding = stored->value(u"binding_id");
    }
    if (binding.isString() && !binding.asString().startsWith(u"bundle:"))
        throw StateError(QStringLiteral("此策略使用研发环境，请在研发高级选项中处理；不会自动改绑"));
    const std::optional<QString> requested =
        binding.isString() ? std::optional<QString>(binding.asString()) : std::nullopt;
    // useDefault is true exactly when nothing is requested. Without it, selectBundledEnvironment()
    // would fall back to the binding of the currently selected environment.
    co_await self->selectBundledEnvironment(requested, !requested);
    if (!strategyId)
        co_return;
    // The strategy may have been removed or rebound during the wait; going on would pair it with
    // an environment chosen for its old binding.
    const JsonObject *again = self->store_->index().strategies().find(*strategyId);
    if (!again || again->value(u"binding_id") != binding)
        throw StateError(QStringLiteral("策略环境绑定已变化，请重试配置"));
    // A strategy that already had a binding was served with that same one, so only an unbound
    // strategy is written.
    if (!requested)
        self->bindStrategyEnvironment(*strategyId);
}

// Checks the stored selection again without committing it or touching the verified flag and the
// error text, unlike selectEnvironment().
QCoro::Task<JsonObject> QuantApplicationService::resolveEnvironment()
{
    const std::shared_ptr<QuantApplicationService> self = shared_from_this();
    const std::optional<JsonObject> selected = self->environment();
    if (!selected)
        throw StateError(QStringLiteral("先明确选择并验证运行环境"));
    co_return co_await self->parts_.environments->verify(*selected);
}

// Only an earlier failure blocks a commit, not closing_: shutdown() sets closing_ first and still
// has to write the last previews and snapshots through here.
void QuantApplicationService::commit(const JsonObject &record)
{
    // The first failure is kept and given to every later caller, so the cause is not hidden by
    // follow-on errors.
    if (failure_)
        throw StateError(*failure_);
    try {
        store_->commit(record);
    } catch (...) {
        failure_ = quantFailureText(std::current_exception());
        publish();
        closing_ = true;
        // The host does not exist yet while start-up marks interrupted runs. The close runs
        // detached because commit() is not a coroutine and cannot wait for it.
        if (host_)
            startDetached(closeQuietly(*host_), QStringLiteral("closing the quant host after a failed commit"));
        throw;
    }
    publish();
}

void QuantApplicationService::committed(const QString &runId, const QList<JsonObject> &events)
{
    if (!storedRun(runId))
        return;
    for (const JsonObject &event : events) {
        if (event.value(u"kind").toString() != u"runtime.spawned")
            continue;
        const JsonValue pid = event.value(u"pid");
        // A missing, non-integer or overflowing pid becomes 0 and fails the test below. The same
        // pid reported twice passes, while a different one is refused, so a pid once recorded does
        // not change here.
        const qint64 number = pid.isInteger() ? pid.asNumber().toInt64().value_or(0) : 0;
        // Looked up in each round, because the commit at the end of the previous one may have
        // replaced the record.
        const JsonObject *run = storedRun(runId);
        if (number < 2 || (run->contains(u"pid") && run->value(u"pid") != pid))
            throw FormatException(QStringLiteral("Invalid or conflicting runtime identity"));
        commit(JsonObject{{QStringLiteral("kind"), "run.resource"},
                          {QStringLiteral("value"),
                           JsonObject{{QStringLiteral("run_id"), runId}, {QStringLiteral("pid"), number}}}});
    }
    // A shared copy: the preview only reads the record, and a run's events
    // come bar by bar, so a deep copy of the whole record each time would
    // grow with the run.
    JsonObject run = *storedRun(runId);
    // Queued fields are laid over the stored ones, so the next preview builds on the latest values
    // and not on those of the last flush.
    if (const std::optional<JsonObject> pending = previews_.pending(runId)) {
        for (const JsonMember &member : *pending)
            run.insert(member.key, member.value);
    }
    if (const std::optional<JsonObject> preview = quantRunPreview(run, events))
        queuePreview(runId, *preview);
}

void QuantApplicationService::queuePreview(const QString &runId, const JsonObject &fields)
{
    // The timer belongs to the queue, which this service owns: it never
    // fires after the service has gone.
    previews_.queue(runId, fields, [this] {
        try {
            flushPreviews();
        } catch (...) {
            // A failed commit has put the service into its failure state.
        }
    });
}

void QuantApplicationService::flushPreviews()
{
    // The queue is emptied even when the service has failed; the entries are then dropped, since
    // commit() would refuse them.
    const QList<JsonObject> entries = previews_.take();
    if (failure_)
        return;
    for (const JsonObject &entry : entries) {
        // The delta is worked out against the index as it is now, after the commits of earlier
        // entries; an entry without one writes nothing.
        if (const std::optional<JsonObject> delta = store_->index().previewDelta(entry))
            commit(JsonObject{{QStringLiteral("kind"), "run.preview.delta"}, {QStringLiteral("value"), *delta}});
    }
}

void QuantApplicationService::sync(const QuantRunSnapshot &snapshot)
{
    // Queued fields have to be in the index before the record is copied below, so that the "run"
    // record written at the end contains them.
    flushPreviews();
    const QString runId = snapshot.runId();
    // Comes before the sequence test, so the input is let go even when the snapshot itself turns
    // out to be too old to store.
    if (snapshot.cleanupConfirmed && !snapshot.holdsSlot && isTerminalRunState(snapshot.state))
        releaseRun(runId);
    const JsonObject *stored = storedRun(runId);
    if (!stored)
        throw StateError(QStringLiteral("Unknown run"));
    const JsonValue sequence = stored->value(u"sequence");
    // With 7 stored, a snapshot numbered 6 is ignored, while another 7 is written again.
    if (sequence.isInteger() && sequence.asNumber().toInt64().value_or(0) > snapshot.sequence)
        return;
    // Starts from the stored record, so fields the host knows nothing about, such as the strategy,
    // the binding or the history, survive the update.
    JsonObject value = copy(*stored);
    JsonArray failures;
    for (const QString &text : snapshot.cleanupErrors)
        failures.append(text);
    value.insert(QStringLiteral("state"), quantRunStateName(snapshot.state));
    value.insert(QStringLiteral("sequence"), snapshot.sequence);
    value.insert(QStringLiteral("slot_held"), snapshot.holdsSlot);
    value.insert(QStringLiteral("cleanup_confirmed"), snapshot.cleanupConfirmed);
    value.insert(QStringLiteral("launch_settled"), snapshot.launchDone);
    value.insert(QStringLiteral("trading_writes_open"), snapshot.ordersOpen);
    // A snapshot without a failure writes null and so clears an earlier text.
    value.insert(QStringLiteral("failure"), snapshot.failure ? JsonValue(*snapshot.failure) : JsonValue());
    value.insert(QStringLiteral("cleanup_failures"), failures);
    commit(JsonObject{{QStringLiteral("kind"), "run"}, {QStringLiteral("value"), value}});
}

void QuantApplicationService::releaseRun(const QString &runId)
{
    executionSnapshots_.erase(runId);
    const auto action = releaseActions_.find(runId);
    if (action == releaseActions_.end())
        return;
    // Taken out of the map before it is called, so a repeated or nested release finds nothing and
    // the action runs at most once, also when it throws.
    const std::function<void()> release = std::move(action->second);
    releaseActions_.erase(action);
    release();
}

std::shared_ptr<QuantReplayTask> QuantApplicationService::startCashResultRead(const QString &runId)
{
    // A failed commit sets closing_ too, so this one test covers both a failed and a closing
    // service.
    if (closing_)
        throw StateError(QStringLiteral("回放服务未就绪或正在关闭"));
    const JsonObject *run = storedRun(runId);
    if (!run)
        throw StateError(QStringLiteral("运行不存在"));
    JsonObject description = copy(*run);
    if (!description.contains(u"cash_configuration"))
        throw StateError(QStringLiteral("本运行不是现金回测"));
    // Added to the copy only; the path does not enter the stored run.
    description.insert(QStringLiteral("datasets_path"), hostDirectory_ + QStringLiteral("/datasets"));
    return cashReplayReader_.start(quantRunDirectory(hostDirectory_, runId), schemaOf(parts_.assets), description);
}

JsonObject QuantApplicationService::cashResultStatus(const QString &runId, const JsonObject &result) const
{
    const JsonObject *run = storedRun(runId);
    if (!run)
        throw StateError(QStringLiteral("运行不存在"));
    JsonObject status = copy(result);
    status.insert(QStringLiteral("run_state"), run->value(u"state"));
    const JsonObject state = result.value(u"state").toObject();
    // The run record and the result must agree. A COMPLETED run whose result gives a finish reason
    // other than END_OF_DATA, or whose clean-up is unconfirmed, is reported as not complete.
    const bool complete = run->value(u"state").toString() == u"COMPLETED" &&
                          run->value(u"history_inputs_complete").toBool() && run->value(u"cleanup_confirmed").toBool() &&
                          result.value(u"runtime_exit_recorded").toBool() && state.value(u"closed").toBool() &&
                          state.value(u"finish_reason").toString() == u"END_OF_DATA";
    status.insert(QStringLiteral("complete"), complete);
    return status;
}

QCoro::Task<void> QuantApplicationService::retryCleanup(QString runId)
{
    const std::shared_ptr<QuantApplicationService> self = shared_from_this();
    const JsonObject *run = self->storedRun(runId);
    if (!run)
        throw StateError(QStringLiteral("Unknown run"));
    // A run of this process is still known to the host, which cleans it up itself. An interrupted
    // one belongs to an earlier process, so its identity is recovered from the run's directory and
    // record instead.
    if (!run->value(u"interrupted").toBool()) {
        co_await self->host_->retryCleanup(runId);
        self->sync(self->host_->getRun(runId));
        co_return;
    }
    const JsonObject identity = quantRecoverRunIdentity(self->hostDirectory_, *run);
    JsonObject resource{{QStringLiteral("run_id"), runId}};
    for (const JsonMember &member : identity)
        resource.insert(member.key, member.value);
    // Committed before the failure test, so a failed recovery is also on record and not just
    // thrown.
    self->commit(JsonObject{{QStringLiteral("kind"), "run.resource"}, {QStringLiteral("value"), resource}});
    if (identity.value(u"recovery_failure").isString())
        throw StateError(identity.value(u"recovery_failure").asString());
    const JsonObject environment = co_await self->resolveEnvironment();
    const qint64 pid = identity.value(u"pid").asNumber().toInt64().value_or(0);
    const int code = co_await probeProcessGroup(environment.value(u"python").toString(), pid);
    // Only 3 confirms that the group is gone; every other code leaves the run unconfirmed, and
    // nothing is killed.
    if (code != 3)
        throw StateError(QStringLiteral("旧进程组仍存在或无法确认；不会按旧 PID 自动杀进程"));
    const JsonObject *current = self->storedRun(runId);
    if (!current)
        throw StateError(QStringLiteral("Unknown run"));
    // The state and the interrupted mark stay as they are; hasUnconfirmedInterrupted() stops
    // counting the run because of cleanup_confirmed alone.
    JsonObject value = copy(*current);
    value.insert(QStringLiteral("slot_held"), false);
    value.insert(QStringLiteral("cleanup_confirmed"), true);
    self->commit(JsonObject{{QStringLiteral("kind"), "run"}, {QStringLiteral("value"), value}});
}

quint64 QuantApplicationService::trackWork(QCoro::Task<void> work)
{
    const quint64 id = nextWork_++;
    // Held as a shared operation, so shutdown() can join the work from a copy after taking it out
    // of the map.
    pendingWork_.emplace(id, SharedOperation<void>(std::move(work)));
    return id;
}

QCoro::Task<void> QuantApplicationService::shutdown()
{
    const std::shared_ptr<QuantApplicationService> self = shared_from_this();
    // Set before the first wait, so writers that test usable() refuse while the rest winds down.
    self->closing_ = true;
    self->publish();
    // The reads, the host and the dataset repository end together; a
    // failure passes out once all have ended.
    std::exception_ptr failure;
    // QCoro tasks begin running when they are created, so all three are under way before the first
    // is awaited.
    QCoro::Task<void> readsCancelled = self->cashReplayReader_.cancelAll();
    QCoro::Task<void> hostClose = self->host_->close();
    QCoro::Task<void> datasetsClose = self->datasets_->close();
    co_await std::move(readsCancelled);
    try {
        co_await std::move(hostClose);
    } catch (...) {
        failure = std::current_exception();
    }
    try {
        co_await std::move(datasetsClose);
    } catch (...) {
        // The first failure wins; a later one from the datasets does not replace it.
        if (!failure)
            failure = std::current_exception();
    }
    // Leaves before the steps below, so shutDown_ stays false after such a failure.
    if (failure)
        std::rethrow_exception(failure);
    // Starts, launches and per-run work in flight; their failures are
    // their callers'.
    while (!self->pendingWork_.empty()) {
        // Copied and erased before the wait, because the map can change while this is suspended.
        // Testing for empty in each round also picks up work added meanwhile.
        const SharedOperation<void> work = self->pendingWork_.begin()->second;
        self->pendingWork_.erase(self->pendingWork_.begin());
        try {
            co_await work.join();
        } catch (...) {
        }
    }
    // The bar players, which end once their runs no longer run.
    while (!self->historicalPlays_.empty()) {
        const SharedOperation<void> playing = self->historicalPlays_.begin()->second;
        self->historicalPlays_.erase(self->historicalPlays_.begin());
        try {
            co_await playing.join();
        } catch (...) {
        }
    }
    // From here on there is no suspension, so the last writes run through in one go.
    self->flushPreviews();
    for (Subscription &subscription : self->runSubscriptions_)
        subscription.cancel();
    self->runSubscriptions_.clear();
    // With the subscriptions cancelled no update follows by itself, so the final state of each
    // planned run is fetched and stored here.
    for (const QString &runId : std::as_const(self->planned_))
        self->sync(self->host_->getRun(runId));
    self->shutDown_ = true;
    // Must precede close(), since publish() skips a closed list and the end would go unannounced.
    self->publish();
    self->changes_.close();
    // Last of all, because another process may open the same index as soon as the lock is gone.
    self->storageLease_.release();
}

} // namespace tavrin
