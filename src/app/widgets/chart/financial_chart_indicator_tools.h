#pragma once

#include "app/widgets/chart/financial_indicator_shortcuts.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>

namespace tavrin {

class ChartIconButton;

// The strip above a chart, one row that scrolls sideways: the indicator
// chips, a grid toggle, a volume toggle and the owner's own view at the
// end. Keeps nothing: every press hands a new settings value to the owner.
class FinancialChartIndicatorTools : public QWidget {
    Q_OBJECT

public:
    struct Inputs {
        // The chart's settings, change function, timeframe and engine
        // catalogue, which the chips share.
        FinancialIndicatorShortcuts::Inputs chart = {};
        // Shown at the end of the row (taken over).
        QWidget *trailing = nullptr;
    };

    explicit FinancialChartIndicatorTools(Inputs inputs, QWidget *parent = nullptr);

    // The owner's current value and timeframe.
    void setSettings(FinancialChartSettings settings, std::optional<QString> timeframe);

    QSize sizeHint() const override;

protected:
    void changeEvent(QEvent *event) override;

private:
    void hand(FinancialChartSettings settings);
    void refresh();

    Inputs inputs_;
    FinancialIndicatorShortcuts *shortcuts_ = nullptr;
    ChartIconButton *grid_ = nullptr;
    ChartIconButton *volume_ = nullptr;
    QWidget *row_ = nullptr;
};

} // namespace tavrin
