#pragma once

#include "app/modules/home/workbench/optimization/optimization_results.h"
#include "app/modules/home/workbench/strategy/draft/strategy_definition.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace tavrin {

// The colour role of a line of the parameters panel.
enum class QuantSampleTone { positive, negative, warning, muted, accent };

// The parameters panel without its widgets: its tabs, the status line
// of the selected point and the copies of the definition its controls
// send. The current tab belongs to one selected point; another point
// starts again on the first tab.
class QuantParametersForm {
public:
    static const QStringList tabs;
    static const QStringList timeframes;

    struct Status {
        QString text;
        QuantSampleTone tone;
    };

    const QString &tab() const noexcept { return tab_; }
    void selectTab(const QString &tab) { tab_ = tab; }
    // The panel is made for this point; a different one resets the tab.
    void showPoint(const std::optional<QString> &pointId);

    static Status status(const OptimizationResultPoint *point);
    // The first problem of the definition, shown above every tab.
    static std::optional<QString> problem(const StrategyDefinition &definition);
    // The note under the period fields while the fast period is not the shorter.
    static std::optional<QString> periodNote(const StrategyDefinition &definition);
    static QString buyCondition(const StrategyDefinition &definition);
    static QString closeCondition(const StrategyDefinition &definition);
    // The translated "买入意图 · " with the quantity and the translated "股".
    static QString buyIntent(const StrategyDefinition &definition);

    // The copies the controls send: counts rounded halves away from zero,
    // percentages as typed.
    static StrategyDefinition withFastPeriod(const StrategyDefinition &definition, double typed);
    static StrategyDefinition withSlowPeriod(const StrategyDefinition &definition, double typed);
    static StrategyDefinition withQuantity(const StrategyDefinition &definition, double typed);
    static StrategyDefinition withStopLoss(const StrategyDefinition &definition, double typed);
    static StrategyDefinition withTakeProfit(const StrategyDefinition &definition, double typed);

private:
    QString tab_ = tabs.front();
    std::optional<QString> pointId_;
    bool shown_ = false;
};

} // namespace tavrin
