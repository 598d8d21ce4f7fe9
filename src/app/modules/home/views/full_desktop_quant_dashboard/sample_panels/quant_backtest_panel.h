#pragma once

#include "app/modules/home/workbench/optimization/optimization_results.h"

#include <QString>
#include <QWidget>

namespace tavrin {

// The report of the selected combination: four chart tabs over its
// equity curve with the total return and the largest drawdown above
// them, or why there is none. The tab stays while the panel lives.
class QuantBacktestPanel : public QWidget {
    Q_OBJECT
public:
    static const QStringList tabs;

    explicit QuantBacktestPanel(QWidget *parent = nullptr);
    // Draws the point (or none) again on the current tab.
    void show(const OptimizationResultPoint *point);
    const QString &tab() const noexcept { return tab_; }
    void selectTab(const QString &tab);
    // The centred text shown instead of a report, for a point without one.
    static QString missingReportText(const OptimizationResultPoint *point);

private:
    void rebuild();

    const OptimizationResultPoint *point_ = nullptr;
    QString tab_ = tabs.front();
    QWidget *body_ = nullptr;
};

} // namespace tavrin
