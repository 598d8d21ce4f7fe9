#pragma once

#include "app/quant/backtest/cash/rules/quant_backtest_account.h"
#include "app/utils/async/alive_token.h"
#include "app/utils/json/json_value.h"
#include "app/utils/reactive/listener_list.h"
#include "app/utils/reactive/subscription.h"

#include <QCoroTask>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace tavrin {

class QuantApplicationService;
class QuantReplayTask;

// Drives one local cash backtest of the replay workspace: holds the user's
// choices (strategy, dataset, simulated account, UTC range, warm-up, cost
// texts), says what keeps a start from happening, starts the run through
// the quant service, hands the running execution and then the verified
// result to the replay, stops runs and reopens stored ones. It keeps only
// identifiers and form texts; everything else is read from the service and
// its dataset repository. The replay is reached only through the hooks and
// a subscription to its changes, so this logic stays below the screens.
// Setters and starts are refused while a start or a read is in progress.
// After dispose no hook is called and no listener hears anything, also
// when work in flight ends. UI thread only.
class QuantReplayWorkflow {
public:
    struct Hooks {
        std::function<void(const JsonObject &run, const JsonObject &result)> onResultLoaded;
        std::function<void()> onBeginExecution;
        // May throw (the replay refuses an empty bar list).
        std::function<void(const JsonObject &run, const std::vector<JsonObject> &bars)> onExecutionData;
        std::function<void(const JsonObject &run)> onExecutionProgress;
        std::function<void(const JsonObject &snapshot)> onExecutionSnapshot;
        std::function<void(const QString &text)> onExecutionFailed;
        std::function<void()> onClearResult;
        std::function<void()> onRestartPlayback;
        std::function<void()> onTogglePause;
        std::function<QString()> playbackLabel;
    };
    // Subscribes a listener to every change of the replay.
    using ReplaySubscription = std::function<Subscription(std::function<void()>)>;
    // Selects and binds the environment a saved strategy needs; asked for
    // before a start while no verified environment is selected.
    using EnvironmentPreparation = std::function<QCoro::Task<void>(QString strategyId)>;

    QuantReplayWorkflow(std::shared_ptr<QuantApplicationService> service, ReplaySubscription replayChanges,
                        Hooks hooks, EnvironmentPreparation prepareEnvironment = {});
    ~QuantReplayWorkflow();
    QuantReplayWorkflow(const QuantReplayWorkflow &) = delete;
    QuantReplayWorkflow &operator=(const QuantReplayWorkflow &) = delete;

    [[nodiscard]] Subscription subscribe(std::function<void()> listener) const;
    void dispose();

    // The cost settings of the next run, as typed.
    const JsonObject &settings() const noexcept { return settings_; }
    QuantApplicationService &service() const noexcept { return *service_; }
    const std::optional<QString> &strategyId() const noexcept { return strategyId_; }
    const std::optional<QString> &runId() const noexcept { return runId_; }
    const std::optional<QString> &errorText() const noexcept { return errorText_; }
    const QString &rangeStart() const noexcept { return rangeStart_; }
    const QString &rangeEnd() const noexcept { return rangeEnd_; }
    const QString &warmupBars() const noexcept { return warmupBars_; }
    bool starting() const noexcept { return starting_; }
    bool loadingResult() const noexcept { return loadingResult_; }
    bool showingHistory() const noexcept { return showingHistory_; }
    bool disposed() const noexcept { return disposed_; }

    // Derived on every read.
    QuantBacktestAccount account() const;
    QString quoteCurrency() const;
    std::optional<JsonObject> run() const;
    std::optional<JsonObject> strategy() const;
    bool running() const;
    bool playbackReady() const;
    QString playbackAction() const;
    // The first reason why a backtest cannot start.
    std::optional<QString> missing() const;

    // The range and warm-up checks against a dataset listing item, in their
    // order; nothing when the range may be run.
    static std::optional<QString> rangeError(const JsonObject &dataset, const QString &start, const QString &end,
                                             const QString &warmup);

    // Choices; each is ignored while busy.
    void selectStrategy(const std::optional<QString> &strategyId);
    void selectAccount(const QuantBacktestAccount &account);
    void setCosts(const JsonObject &costs);
    void setRange(const QString &start, const QString &end, const QString &warmup);
    QCoro::Task<void> selectDataset(QString datasetId);
    void returnToDraft();
    // StateError "运行期间不能修改本次策略参数" while busy, "请先选择策略"
    // without a strategy.
    void saveStrategyParameters(const JsonObject &parameters);

    // Runs.
    QCoro::Task<void> startPlayback();
    QCoro::Task<void> start(JsonObject costs);
    QCoro::Task<void> stop();
    QCoro::Task<void> openHistory(QString runId);
    QCoro::Task<void> loadRun(QString runId);

private:
    bool busy() const { return running() || loadingResult_; }
    void notify();
    void invalidateResult();
    void syncDataset();
    void changed();
    void followExecution(const JsonObject &record);
    QCoro::Task<void> initializeDatasets();
    std::optional<JsonObject> runRecord(const QString &runId) const;

    std::shared_ptr<QuantApplicationService> service_;
    Hooks hooks_;
    EnvironmentPreparation prepareEnvironment_;
    std::optional<QString> loadedRunId_;
    JsonObject settings_;
    std::optional<QString> autoplayRunId_;
    bool showingHistory_ = false;
    std::optional<QuantBacktestAccount> selectedAccount_;
    std::optional<QString> liveRunId_;
    std::optional<QString> liveSnapshotRunId_;
    Subscription replaySubscription_;
    // The playback action last told to the listeners because of a replay
    // change: the replay changes on every tick, the action rarely.
    std::optional<QString> relayedAction_;
    Subscription serviceSubscription_;
    Subscription datasetSubscription_;
    std::shared_ptr<QuantReplayTask> readTask_;
    std::optional<QString> strategyId_;
    std::optional<QString> runId_;
    std::optional<QString> errorText_;
    std::optional<QString> followedDatasetId_;
    QString rangeStart_;
    QString rangeEnd_;
    QString warmupBars_ = QStringLiteral("0");
    bool starting_ = false;
    bool loadingResult_ = false;
    bool disposed_ = false;
    std::optional<QString> readRunId_;
    ListenerList<> listeners_;
    AliveToken alive_;
};

} // namespace tavrin
