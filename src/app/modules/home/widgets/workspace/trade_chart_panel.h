#pragma once

#include "app/dataSdk/enums/market_type.h"

#include <QString>
#include <QWidget>

#include <functional>

class QVBoxLayout;

namespace tavrin {

class KlineChartWidgets;

// The chart panel of the trade workspace: the candle chart of the trade
// instrument in its desktop panel form, over the application's market
// data. It is built when the panel is first shown (a panel in a hidden
// tab loads nothing) and only when the application can feed it (its API
// client is registered and the key-value store that keeps the chart
// preferences is open); until then the panel shows its titled placeholder.
class TradeChartPanel : public QWidget {
public:
    static constexpr MarketType market = MarketType::forex;
    static QString ticker() { return QStringLiteral("EURUSD"); }
    static constexpr const char *typeId = "market.chart";

    // Whether the application can feed a chart now.
    using Readiness = std::function<bool()>;
    static bool applicationReady();

    // The title is a source text of the desktop catalogue.
    explicit TradeChartPanel(QString title, Readiness ready = &applicationReady, QWidget *parent = nullptr);

    // Null until built.
    KlineChartWidgets *chart() const noexcept { return chart_; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    Readiness ready_;
    QVBoxLayout *column_;
    QWidget *placeholder_ = nullptr;
    KlineChartWidgets *chart_ = nullptr;
};

} // namespace tavrin
