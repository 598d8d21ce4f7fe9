#pragma once

#include "app/quant/presentation/live/quant_live_chart.h"
#include "app/quant/presentation/live/quant_live_engine_calls.h"
#include "app/quant/presentation/live/quant_live_monitors.h"
#include "app/utils/reactive/subscription.h"

#include <QString>

#include <QCoroTask>

#include <functional>
#include <memory>
#include <optional>

namespace tavrin {

class QuantLivePython;
class QuantMonitorLogs;
class StrategyComposition;

// Runs one strategy model against the user's real broker account: checks
// that the account and product may trade, builds the live model, takes over
// the positions the journal gives it, opens the engine's rule session,
// warms it up on closed bars and then advances it on each new closed bar
// (or batch of feed events) every 3 s of the clock service, carrying out
// the engine's intents as journalled orders. Nothing is back-filled and no
// unverified order is retried: a gap, a late bar, an account or product
// switch, an edit of the model or an unknown outcome stops the run and the
// positions stay open. UI thread only.
class QuantLiveExecution {
public:
    static constexpr int pollIntervalMs = 3000;
    static constexpr int maximumBacklog = 256;
    static constexpr qint64 staleEventMs = 20000;
    static constexpr qint64 snapshotAgeMs = 3000;
    static constexpr qint64 warmupBars = 1000;
    static constexpr qint64 pollBars = 3;

    QuantLiveExecution(QuantLivePositionsMonitor &positionsMonitor, QuantLiveProductSelection &productSelection,
                       QuantMonitorLogs &monitorLog, EngineCall engineCall);
    ~QuantLiveExecution();
    QuantLiveExecution(const QuantLiveExecution &) = delete;
    QuantLiveExecution &operator=(const QuantLiveExecution &) = delete;

    // Errors are logged ("策略启动失败"), not passed on; only a failure of
    // the stop after them reaches the caller. With `python` the composition
    // is the Python model's backtest composition and the runner's worker
    // sees every closed bar; the orders it asks for in a live bar are
    // carried out after that bar.
    QCoro::Task<void> start(StrategyComposition &composition, QString displayName,
                            std::shared_ptr<QuantLivePython> python = nullptr);
    // Safe at any time and repeatedly.
    QCoro::Task<void> stop();
    void dispose();
    QCoro::Task<void> selectModel(const StrategyComposition &composition);
    QCoro::Task<void> poll();

    bool running() const;
    bool starting() const;
    bool warmingUp() const;
    const QString &status() const;
    const QString &lastSignal() const;
    const QString &lastOrder() const;
    qint64 confirmedCount() const;
    qint64 rejectedCount() const;
    qint64 processedCount() const;
    std::optional<qint64> lastBarAt() const;
    qint64 runGeneration() const;
    bool feedMode() const;
    std::optional<QString> handle() const;
    qsizetype backlogSize() const;
    bool inFlight() const;
    // The texts of the order ids the run owns, as the account shows them.
    QSet<QString> ownedOrders() const;
    // The candles, engine values and markers of the current (or last) run.
    const QuantLiveChart &chart() const;

    // Told on every visible change; never after dispose.
    [[nodiscard]] Subscription subscribe(std::function<void()> listener) const;

    struct State;

private:
    std::shared_ptr<State> state_;
};

} // namespace tavrin
