#pragma once

#include "app/utils/json/json_value.h"
#include "app/utils/reactive/subscription.h"

#include <QCoroTask>
#include <QWidget>

class QBoxLayout;
class QPushButton;
class QVBoxLayout;

namespace tavrin {

class QuantReplayWorkflow;

// The parameters the next backtest of the workflow's strategy will use
// (those a shown run froze, when one is shown), and the button that edits
// the saved strategy's parameters in a dialog. Holds no state: rebuilt on
// every notification of the workflow.
class QuantReplayStrategyParameters : public QWidget {
    Q_OBJECT

public:
    explicit QuantReplayStrategyParameters(QuantReplayWorkflow &workflow, QWidget *parent = nullptr);

    // Opens the dialog on the saved record; completes once it has closed.
    static QCoro::Task<void> edit(QWidget *context, QuantReplayWorkflow &workflow, JsonObject record);

    static constexpr int rowWidth = 440;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void rebuild();
    std::optional<JsonObject> savedStrategy() const;

    QuantReplayWorkflow &workflow_;
    Subscription subscription_;
    QVBoxLayout *column_ = nullptr;
    QWidget *content_ = nullptr;
    QBoxLayout *head_ = nullptr;
};

} // namespace tavrin
