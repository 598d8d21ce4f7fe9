#pragma once

#include "app/modules/home/widgets/quant_monitor/quant_monitor_equity_geometry.h"
#include "app/utils/reactive/subscription.h"
#include "app/widgets/chart/deferred_rebuild.h"
#include "app/widgets/desktop_kit/frame_refresh.h"

#include <QScrollArea>

#include <functional>

class QBoxLayout;
class QHBoxLayout;
class QLabel;
class QStackedLayout;
class QToolButton;

namespace tavrin {

class QuantMonitorEquity;
class QuantMonitorEquityChartView;

// The run monitor's "收益曲线": net value, largest drawdown and Sharpe
// ratio cards, a picker of the plotted metric and the chart of that metric
// over the equity series. It only shows the series; the metric starts as
// "累计收益率" whenever the panel is made.
class QuantMonitorEquityPanel final : public QScrollArea {
public:
    static constexpr int minimumPanelHeight = 175;
    static constexpr int pickerOnTheLine = 420;

    struct Options {
        // The selected account's label, empty without one.
        std::function<QString()> accountLabel = {};
    };

    QuantMonitorEquityPanel(const QuantMonitorEquity &equity, Options options, QWidget *parent = nullptr);
    ~QuantMonitorEquityPanel() override;

    QuantEquityMetric metric() const noexcept { return metric_; }
    void setMetric(QuantEquityMetric metric);

protected:
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    QLabel *card(const QString &title, QHBoxLayout *row);
    void openPicker();
    void placePicker();
    void fitPicker();
    void refresh();
    void refreshColours();
    QString hoverText() const;

    const QuantMonitorEquity &equity_;
    Options options_;
    QuantEquityMetric metric_ = QuantEquityMetric::cumulativeReturn;
    QWidget *inner_ = nullptr;
    QHBoxLayout *cardsLine_ = nullptr;
    QHBoxLayout *pickerLine_ = nullptr;
    QToolButton *picker_ = nullptr;
    // The language and style the picker's width was last fitted to, and
    // the room its arrow, padding, border and margins take beside a choice.
    QString pickerFitFor_;
    int pickerRoom_ = 30;
    QLabel *netValue_ = nullptr;
    QLabel *drawdown_ = nullptr;
    QLabel *sharpe_ = nullptr;
    QList<QWidget *> cards_;
    QStackedLayout *body_ = nullptr;
    QLabel *bodyText_ = nullptr;
    QuantMonitorEquityChartView *chart_ = nullptr;
    bool pickerInLine_ = true;
    DeferredRebuild restyle_{this, [this] {
        refreshColours();
        refresh();
    }};
    // Readings come with every change of the account, many a frame: the
    // panel follows once a display frame, and a hidden one catches up once
    // when shown.
    FrameRefresh *follow_ = nullptr;
    Subscription watch_;
};

} // namespace tavrin
