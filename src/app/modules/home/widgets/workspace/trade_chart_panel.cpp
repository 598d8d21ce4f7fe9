/*
 * Shows a placeholder until the first show event that finds the application ready, then swaps it
 * for the chart. The constructor only sets up the placeholder, and showEvent does the whole
 * switch. Of chart_ and placeholder_, the one that is not null is the content on display.
 */
#include "app/modules/home/widgets/workspace/trade_chart_panel.h"

#include "app/data/providers/api_provider.h"
#include "app/modules/home/widgets/workspace/dock_panel_frame.h"
#include "app/modules/home/widgets/workspace/dock_placeholder_content.h"
#include "app/modules/market/widgets/kline/kline_chart_widgets.h"
#include "app/utils/container/dependency_container.h"
#include "app/utils/storage/key_value_store.h"

#include <QVBoxLayout>

namespace tavrin {

bool TradeChartPanel::applicationReady()
{
    return KeyValueStore::hasDefaultContainer() && DependencyContainer::instance().isRegistered<ApiProvider>();
}

TradeChartPanel::TradeChartPanel(QString title, Readiness ready, QWidget *parent)
    : QWidget(parent), ready_(std::move(ready)), column_(new QVBoxLayout(this)),
      placeholder_(new DockPlaceholderContent(std::move(title), this))
{
    setObjectName(QStringLiteral("tradeChartPanel"));
    column_->setContentsMargins(0, 0, 0, 0);
    column_->addWidget(placeholder_);
}

void TradeChartPanel::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // A panel that is not ready tries again on its next show, since nothing here polls for
    // readiness. An empty ready_ counts as never ready, and a built chart is not built twice.
    if (chart_ || !ready_ || !ready_())
        return;
    chart_ = new KlineChartWidgets({}, market, ticker(),
                                   {.key = QStringLiteral("trade-chart-") + value(market).toString() + u'-' + ticker(),
                                    .desktopMode = true},
                                   this);
    // The frame lays its buttons over the top row of a docked content.
    column_->setContentsMargins(8, DockPanelFrame::dockedTitleHeight, 0, 8);
    column_->addWidget(chart_, 1);
    // Deleting the widget also takes it out of the layout.
    delete placeholder_;
    placeholder_ = nullptr;
}

} // namespace tavrin
