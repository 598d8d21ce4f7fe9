#pragma once

#include "app/utils/reactive/subscription.h"

#include <QCoroTask>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class QVBoxLayout;

namespace tavrin {

class QuantBacktestFundingEditor;
class QuantFilePicker;
class QuantReplayWorkflow;

// Asks before a backtest (or a replay) is stopped; true only when the user
// pressed "确认停止".
QCoro::Task<bool> confirmQuantReplayStop(QWidget *context, bool backtest);

// The form of the replay workspace: the dataset, the strategy's parameters,
// the account and cash, the range and costs of the next backtest, and the
// actions that import a strategy, open a stored run, start and stop; or,
// while a stored run is shown, its frozen configuration. A view over one
// workflow: it keeps only the texts of its fields and rebuilds on every
// notification of the workflow.
class QuantReplaySetupPanel : public QWidget {
    Q_OBJECT

public:
    QuantReplaySetupPanel(QuantReplayWorkflow &workflow, std::function<void()> onOpenDataManagement,
                          std::shared_ptr<QuantFilePicker> picker, QWidget *parent = nullptr);

    QCoro::Task<void> importStrategy();
    QCoro::Task<void> loadHistory();
    QCoro::Task<void> stopRun();

private:
    struct Texts {
        QString initialCash = QStringLiteral("100000");
        QString buyFee = QStringLiteral("0.001");
        QString sellFee = QStringLiteral("0.001");
        QString minimumFee = QStringLiteral("0");
        QString slippage = QStringLiteral("0");
        QString rangeStart;
        QString rangeEnd;
        QString warmup = QStringLiteral("0");
    };

    void rebuild();
    QWidget *buildSetup(QWidget *parent);
    QWidget *buildHistory(QWidget *parent);
    QWidget *buildActions(QWidget *parent);
    void costsChanged();
    void rangeChanged();

    QuantReplayWorkflow &workflow_;
    std::function<void()> onOpenDataManagement_;
    std::shared_ptr<QuantFilePicker> picker_;
    Texts texts_;
    std::optional<QString> rangeDatasetId_;
    bool advancedOpen_ = false;
    Subscription subscription_;
    QVBoxLayout *column_ = nullptr;
    QWidget *content_ = nullptr;
    bool rebuildQueued_ = false;
    QPointer<QuantBacktestFundingEditor> funding_;
};

} // namespace tavrin
