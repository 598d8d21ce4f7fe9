#pragma once

#include <QString>
#include <QStringList>

namespace tavrin {

// The tab and market labels of the positions panel. The Chinese source
// texts are the keys of all tab logic and go through fullDesktopText only
// when shown.
struct PositionsPanelTabs {
    static const QString positions;  // "持仓": open positions
    static const QString openOrders; // "当前委托": pending limit orders
    static const QString todayFills; // "当日成交"
    static const QString fillHistory; // "历史成交"
    static const QString funds;      // "资金": the spot wallet
    static const QString allMarkets; // "全部"

    static QStringList all();
    // Positions or pending orders: the tabs with live prices.
    static bool isHolding(const QString &tab);
    static bool isFills(const QString &tab);
};

} // namespace tavrin
