/*
 * Defines the labels that double as tab and market keys, and sorts the tabs into holdings and
 * fills; funds belongs to neither group.
 */
#include "app/modules/home/views/full_desktop_oms_dashboard/positions/controllers/positions_panel_tabs.h"

namespace tavrin {

const QString PositionsPanelTabs::positions = QStringLiteral("持仓");
const QString PositionsPanelTabs::openOrders = QStringLiteral("当前委托");
const QString PositionsPanelTabs::todayFills = QStringLiteral("当日成交");
const QString PositionsPanelTabs::fillHistory = QStringLiteral("历史成交");
const QString PositionsPanelTabs::funds = QStringLiteral("资金");
const QString PositionsPanelTabs::allMarkets = QStringLiteral("全部");

QStringList PositionsPanelTabs::all()
{
    // Also the list of accepted tabs: the panel's selectTab() ignores a label that is not in it.
    return {positions, openOrders, todayFills, fillHistory, funds};
}

bool PositionsPanelTabs::isHolding(const QString &tab)
{
    return tab == positions || tab == openOrders;
}

bool PositionsPanelTabs::isFills(const QString &tab)
{
    return tab == todayFills || tab == fillHistory;
}

} // namespace tavrin
