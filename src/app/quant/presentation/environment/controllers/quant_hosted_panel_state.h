#pragma once

#include "app/quant/presentation/environment/controllers/quant_environment_source.h"
#include "app/utils/async/alive_token.h"
#include "app/utils/json/json_value.h"
#include "app/utils/reactive/listener_list.h"
#include "app/utils/reactive/subscription.h"

#include <QCoroTask>
#include <QList>
#include <QSet>
#include <QString>

#include <functional>
#include <optional>

namespace tavrin {

// The form of the hosted Python panel and what it follows: a strategy to
// write, import, save and start on the local host, and its persisted runs.
// One form action runs at a time; resource actions (stop, clean-up) run per
// run, beside it. UI thread.
class QuantHostedPanelState {
public:
    struct Form {
        QString name = QStringLiteral("用户策略");
        QString className = QStringLiteral("UserStrategy");
        QString source = defaultSource();
        QString parameters = QStringLiteral("{}");
        QString instrument = QStringLiteral("TEST");
        QString timeframe = QStringLiteral("1m");
        QString budget = QStringLiteral("10000");
        bool allowChartOutput = false;
    };

    // What the panel shows of the service, rebuilt on every change.
    struct View {
        std::optional<QString> unavailable;
        std::optional<QString> error;
        QList<std::pair<QString, QString>> strategies; // id, name
        std::optional<QString> strategyValue;
        QList<std::pair<QString, QString>> runs; // run id, "name · state"
        std::optional<QString> selectedRun;
        QString status;
        bool canStop = false;
        bool canRetryCleanup = false;
        bool resourceBusy = false;
        QString logSummary;
        QString output;
    };

    static QString defaultSource();
    static QString exampleSource();

    // onStrategy hears the id of the strategy shown in the form.
    explicit QuantHostedPanelState(std::shared_ptr<QuantScreenBootstrap> bootstrap = nullptr,
                                   std::function<void(std::optional<QString>)> onStrategy = {});

    Form &form() noexcept { return form_; }
    const Form &form() const noexcept { return form_; }
    bool busy() const noexcept { return busy_; }
    const std::optional<QString> &currentStrategyId() const noexcept { return currentStrategyId_; }
    View view() const;
    const ListenerList<> &changes() const noexcept { return changes_; }
    std::shared_ptr<QuantApplicationService> service() const { return source_.service(); }

    // Form actions (one at a time).
    QCoro::Task<void> act(std::function<QCoro::Task<void>()> action);
    QCoro::Task<void> newExample();
    QCoro::Task<void> newBlank();
    // pick gives the chosen ".py" file, or none when cancelled.
    QCoro::Task<void> importPython(std::function<QCoro::Task<std::optional<QString>>()> pick);
    QCoro::Task<void> saveOnly();
    QCoro::Task<void> freezeAndStart();
    void load(const QString &strategyId);
    void selectRun(const QString &runId);
    // The run's committed batches, as the journal dialog shows them.
    QList<JsonObject> records(const QString &runId) const;

    // Resource actions of one run.
    QCoro::Task<void> stop(QString runId);
    QCoro::Task<void> retryCleanup(QString runId);

private:
    // Checks the form and saves it; the new id becomes the current one.
    QString save();
    QCoro::Task<void> resource(QString runId, std::function<QCoro::Task<void>()> action);
    void changed() { changes_.notify(); }

    QuantEnvironmentSource source_;
    std::function<void(std::optional<QString>)> onStrategy_;
    Form form_;
    std::optional<QString> currentStrategyId_;
    std::optional<QString> selectedRunId_;
    std::optional<QString> error_;
    bool busy_ = false;
    QSet<QString> resourceRuns_;
    ListenerList<> changes_;
    Subscription watch_;
    AliveToken alive_;
};

} // namespace tavrin
