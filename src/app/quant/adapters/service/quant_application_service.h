#pragma once

#include "app/quant/adapters/replay/quant_cash_replay_reader.h"
#include "app/quant/adapters/service/quant_application_lease.h"
#include "app/quant/adapters/service/quant_environment_operations.h"
#include "app/quant/adapters/service/quant_index_store.h"
#include "app/quant/adapters/service/quant_preview_queue.h"
#include "app/quant/adapters/service/quant_python_plan.h"
#include "app/quant/adapters/service/quant_strategy_draft.h"
#include "app/quant/backtest/cash/rules/quant_backtest_account.h"
#include "app/quant/host/quant_run_snapshot.h"
#include "app/quant/market/quant_dataset_snapshot.h"
#include "app/utils/async/shared_operation.h"
#include "app/utils/json/json_value.h"
#include "app/utils/reactive/listener_list.h"
#include "app/utils/reactive/subscription.h"

#include <QCoroTask>
#include <QList>
#include <QSet>
#include <QString>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace tavrin {

class QuantDatasetRepository;
class QuantEnvironmentOperations;
class QuantHostService;
class QuantPythonRuntime;
class QuantSchemaValidator;

// The facade of one account's local quant host: its storage lease, index
// journal and index, run host, dataset repository and Python runtime.
// Every durable change goes through commit(): the record is tried on a
// copy of the index, appended to the journal, adopted, and a change is
// published (readers then read again). A failed commit puts the service
// into its failure state: the failure text is kept, the host closes, and
// every writing operation refuses from then on. Readers hand out deep
// copies. UI thread only; coroutines keep the service alive until they end.
class QuantApplicationService : public std::enable_shared_from_this<QuantApplicationService> {
public:
    // What the service works with besides its directory.
    struct Parts {
        // "schema", "methods", "python-api" and "policy".
        JsonObject assets;
        std::shared_ptr<QuantPythonRuntime> runtime;
        std::shared_ptr<QuantEnvironmentOperations> environments;
    };

    // Takes the storage lease of the host directory (its refusal passes
    // out, "QUANT_STORAGE_IN_USE" when another service holds it), then
    // starts up: opens the index journal and folds it, marks "interrupted"
    // each run an earlier process left unfinished or without confirmed
    // clean-up, and creates the host and the dataset repository under
    // "/datasets". A failed start-up releases the lease and passes out.
    static std::shared_ptr<QuantApplicationService> create(QString hostDirectory, Parts parts);
    ~QuantApplicationService();
    QuantApplicationService(const QuantApplicationService &) = delete;
    QuantApplicationService &operator=(const QuantApplicationService &) = delete;

    // The index journal's file name in the host directory.
    static QString indexFileName();

    // What the quant screens read (the screens' service interface).
    QuantDatasetRepository &datasets() const { return *datasets_; }
    JsonArray runs() const;
    const ListenerList<> &changes() const { return changes_; }
    std::optional<QString> failureText() const { return failure_; }
    bool isShutDown() const { return shutDown_ || failure_.has_value(); }

    const QString &hostDirectory() const noexcept { return hostDirectory_; }
    const JsonObject &assets() const noexcept { return parts_.assets; }
    QuantHostService &host() const { return *host_; }
    // The launcher of the service's runs; a live run's session is found there.
    const std::shared_ptr<QuantPythonRuntime> &runtime() const noexcept { return parts_.runtime; }
    bool usable() const { return !failure_ && !closing_; }

    // Readers.
    JsonArray strategies() const;
    QList<QuantBacktestAccount> backtestAccounts() const;
    std::optional<JsonObject> environment() const;
    bool hasUnconfirmedInterrupted() const;
    // The run's journal, read whole with its cash states expanded; empty
    // when the file does not exist. StateError "Unknown run".
    QList<JsonObject> readRunRecords(const QString &runId) const;
    // The run's frozen input. StateError "运行未绑定历史数据".
    QCoro::Task<QuantDatasetSnapshot> readRunDataset(QString runId);

    // Writers.
    void saveBacktestAccount(const QuantBacktestAccount &account);
    QString saveStrategy(const QuantStrategyDraft &draft);
    void updateStrategyParameters(const QString &strategyId, const JsonObject &parameters);
    // Verifies the environment (through the environment operations),
    // commits it as the selected one and marks it verified. Selections may
    // overlap: only the newest one changes the state below, and an older
    // one ends with StateError "Environment validation superseded".
    QCoro::Task<JsonObject> selectEnvironment(JsonObject environment);
    bool environmentVerified() const noexcept { return environmentVerified_; }
    // A selection is running.
    bool environmentValidating() const noexcept { return environmentValidating_; }
    // The standard text of the last failed selection; cleared by a
    // successful one.
    const std::optional<QString> &environmentError() const noexcept { return environmentError_; }
    // Selects a built-in environment: the given binding, else (unless
    // useDefault) the selected record's own binding when it is a built-in
    // one, else the catalog's default.
    QCoro::Task<void> selectBundledEnvironment(std::optional<QString> bindingId, bool useDefault = false);
    // The verified environment whose SDK the export copies: its files as
    // paths below the SDK's project folder ("src/tavrin_trader/...").
    // Selects one first when none is verified. StateError "本地环境尚未就绪".
    QCoro::Task<JsonObject> resolveSdkExportEnvironment();
    // The folder of the built-in runtime the service's environments come
    // from, none when the application provides none.
    std::optional<QString> bundledRuntimeDirectory() const
    {
        return parts_.environments ? parts_.environments->bundledDirectory() : std::nullopt;
    }
    // Binds a saved strategy to the selected, verified environment.
    // StateError "环境未就绪、策略不存在或仍有运行资源".
    void bindStrategyEnvironment(const QString &strategyId);
    // Selects and verifies the built-in environment a saved strategy needs:
    // its own binding when it is bound to one, else the default binding
    // (also without a strategy). StateError "策略不存在，请先保存策略",
    // "此策略使用研发环境，请在研发高级选项中处理；不会自动改绑". The strategy's
    // first start binds an unbound strategy.
    QCoro::Task<void> prepareStrategyEnvironment(std::optional<QString> strategyId);
    // The environment a live Python run of a project runs with: the
    // verified selection (made first, for that binding, when none is
    // verified), or the built-in binding the project names when it differs;
    // runs left interrupted without confirmed clean-up are confirmed first.
    // StateError "本地运行资源尚未就绪", "请选择运行环境", "项目绑定与当前环境不符，
    // 请明确重新绑定", "旧运行资源核对未通过（" + run id + "）：" + the error.
    QCoro::Task<JsonObject> resolveProjectEnvironment(std::optional<QString> bindingId);
    // Commits the record of the plan's run (a live run for mode "live", else
    // a hosted one), with the plan's callbacks behind the service's own, and
    // starts it on the host. The run id is the one the plan folder's name
    // maps back to. StateError "运行资源未就绪", the run's failure text, or
    // "Python 启动未完成" when the run is not running afterwards.
    QCoro::Task<QString> launchNativePython(QuantPythonPlan plan, JsonObject environment, QString name);
    // Confirms that a run's resources are released, or retries the host's
    // clean-up of a run of this process.
    QCoro::Task<void> retryCleanup(QString runId);

    // The commit path; see the class comment.
    void commit(const JsonObject &record);
    // Takes the events a run's journal has just committed.
    void committed(const QString &runId, const QList<JsonObject> &events);
    // Folds the host's snapshot of a run into its record.
    void sync(const QuantRunSnapshot &snapshot);
    void queuePreview(const QString &runId, const JsonObject &fields);
    void flushPreviews();

    // Runs of a saved strategy: without data, or a long-only cash backtest
    // over a frozen range of a dataset. Yield the run id, also when the
    // host ended the start in failure (the run record tells).
    QCoro::Task<QString> startStrategy(QString strategyId);
    QCoro::Task<QString> startCashBacktest(QString strategyId, QString datasetId, JsonObject cashSettings,
                                           QuantBacktestAccount account, JsonObject historicalRange);
    // Plays the frozen bars of a running run to its strategy, once.
    QCoro::Task<void> playHistoricalBars(QString runId);
    bool historicalPlaying(const QString &runId) const { return historicalPlays_.contains(runId); }
    // Stops the run through the host and folds its snapshot.
    QCoro::Task<void> stop(QString runId);
    // The latest execution snapshot of a playing run, or nothing.
    std::optional<JsonObject> executionSnapshot(const QString &runId) const;
    // Records a playing run's progress: the bars delivered and the
    // snapshot of the same bar (queued with the previews).
    void recordPlayProgress(const QString &runId, qint64 barsSent, const JsonObject &snapshot);

    // A verified read of a cash run's result on a background worker.
    // StateError "回放服务未就绪或正在关闭", "运行不存在", "本运行不是现金回测".
    std::shared_ptr<QuantReplayTask> startCashResultRead(const QString &runId);
    // The result with the run's "run_state" and whether it is "complete".
    JsonObject cashResultStatus(const QString &runId, const JsonObject &result) const;
    const QuantCashReplayReader &cashReplayReader() const noexcept { return cashReplayReader_; }

    // Ends the service in order; its failure leaves the lease held.
    QCoro::Task<void> shutdown();

private:
    QuantApplicationService(QString hostDirectory, Parts parts);
    void startUp();
    void markInterruptedRuns();
    const JsonObject *storedRun(const QString &runId) const;
    void publish();
    // Calls and forgets the action that releases a run's frozen input.
    void releaseRun(const QString &runId);
    // The selected environment, verified again.
    QCoro::Task<JsonObject> resolveEnvironment();
    // Keeps work that shutdown waits for; returns its key.
    quint64 trackWork(QCoro::Task<void> work);
    // Runs the work as tracked work and passes its failure on.
    static QCoro::Task<void> runTracked(std::shared_ptr<QuantApplicationService> self, QCoro::Task<void> work);
    struct StartRequest;
    QCoro::Task<QString> startRun(StartRequest request);
    static QCoro::Task<void> prepareAndLaunch(std::shared_ptr<QuantApplicationService> self,
                                              std::shared_ptr<StartRequest> request,
                                              std::shared_ptr<QString> runId);
    static QCoro::Task<void> play(std::shared_ptr<QuantApplicationService> self, QString runId);
    static QCoro::Task<void> playBars(std::shared_ptr<QuantApplicationService> self, QString runId);
    static QCoro::Task<void> launchPlanned(std::shared_ptr<QuantApplicationService> self, QuantPythonPlan plan,
                                           JsonObject environment, QString name);
    // The nine fields of a new run's record, in the contract's order.
    static JsonObject newRunRecord(const QString &runId, const QString &strategyId, QByteArrayView source,
                                   const JsonValue &parameters, const JsonValue &bindingId, const QString &datasetId);
    // The host's bookkeeping fields of a run that has not started.
    static void appendUnstartedState(JsonObject &value);
    // Registers the plan, creates its run in the host, follows and starts it;
    // the host's snapshot after the start.
    static QCoro::Task<QuantRunSnapshot> startPlanned(std::shared_ptr<QuantApplicationService> self, QuantPythonPlan plan,
                                                      JsonObject run);
    void followRun(const QString &runId);
    // The run's output sink: the earliest 65,536 bytes kept in its preview.
    std::function<void(const QString &)> outputSink(const QString &runId);
    static JsonObject copy(const JsonObject &map);

    QuantApplicationLease storageLease_;
    QString hostDirectory_;
    Parts parts_;
    std::shared_ptr<const QuantSchemaValidator> validator_;
    std::unique_ptr<QuantDatasetRepository> datasets_;
    std::unique_ptr<QuantHostService> host_;
    std::optional<QuantIndexStore> store_;
    QSet<QString> planned_;
    std::vector<Subscription> runSubscriptions_;
    ListenerList<> changes_;
    QSet<QString> startingStrategies_;
    std::map<quint64, SharedOperation<void>> pendingWork_;
    quint64 nextWork_ = 0;
    std::map<QString, std::function<void()>> releaseActions_;
    std::map<QString, QuantDatasetSnapshot> frozenSnapshots_;
    std::map<QString, SharedOperation<void>> historicalPlays_;
    std::map<QString, JsonObject> executionSnapshots_;
    QuantPreviewQueue previews_;
    QuantCashReplayReader cashReplayReader_;
    bool closing_ = false;
    bool shutDown_ = false;
    std::optional<QString> failure_;
    bool environmentVerified_ = false;
    bool environmentValidating_ = false;
    std::optional<QString> environmentError_;
    quint64 environmentGeneration_ = 0;
    qint64 lastStrategyMicros_ = 0;
};

} // namespace tavrin
