/*
 * Puts four positions panels, one per tab, into a single grid and waits for their orders to load.
 * The panels use the application's services except for the coin, the market menu and the coin's
 * name, which are fixed here. The demo user must be signed in before a panel is made, so the trade
 * workspace screen is built and dropped first.
 */
#include "screenshots/positions_gallery.h"

#include "app/modules/home/views/full_desktop_oms_dashboard/positions/controllers/positions_panel_tabs.h"
#include "app/modules/home/views/full_desktop_oms_dashboard/positions/full_desktop_positions_panel.h"
#include "screenshots/trade_chart_gallery.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGridLayout>

#include <algorithm>

namespace tavrin {

namespace {

// The coin and the broker's markets as a signed-in session has them.
const Observable<CoinType> &demoCoin()
{
    // Static, because the panel's services keep a pointer to it; the value is set again at each
    // call.
    static Observable<CoinType> coin;
    coin.set(CoinType::usdt);
    return coin;
}

const Observable<QStringList> &demoMenu()
{
    static Observable<QStringList> menu;
    menu.set({QStringLiteral("forex"), QStringLiteral("spot"), QStringLiteral("crypto"), QStringLiteral("stock"),
              QStringLiteral("etf"), QStringLiteral("fund"), QStringLiteral("indices")});
    return menu;
}

FullDesktopPositionsPanel *panelOn(const QString &tab)
{
    PositionsPanelServices services = PositionsPanelServices::app();
    services.coinType = &demoCoin();
    services.marketMenu = &demoMenu();
    services.coinNickname = [](CoinTypeEnum coin) {
        return coin == CoinTypeEnum::usd ? QStringLiteral("USD") : QStringLiteral("USDT");
    };
    // Made without a parent; adding it to the grid gives it to the screen.
    auto *panel = new FullDesktopPositionsPanel(std::move(services), {});
    panel->state().selectTab(tab);
    return panel;
}

} // namespace

std::unique_ptr<QWidget> positionsPanelScreen(const ScreenContext &context)
{
    // Signs the demo user in (once per run) as the trade workspace does.
    tradeWorkspaceChartScreen(context).reset();
    auto screen = std::make_unique<QWidget>();
    auto *grid = new QGridLayout(screen.get());
    grid->setContentsMargins(8, 8, 8, 8);
    grid->setSpacing(8);
    QList<FullDesktopPositionsPanel *> panels;
    // The order matters twice: cells is matched to it by index, and the detail strip below is
    // opened on panels[1], the open orders.
    const QStringList tabs{PositionsPanelTabs::positions, PositionsPanelTabs::openOrders,
                           PositionsPanelTabs::fillHistory, PositionsPanelTabs::funds};
    // The wide tables across the screen, the narrow ones side by side.
    const QList<QRect> cells{{0, 0, 2, 1}, {0, 2, 1, 1}, {0, 1, 2, 1}, {1, 2, 1, 1}};
    for (qsizetype i = 0; i < tabs.size(); ++i) {
        panels.append(panelOn(tabs[i]));
        // The rectangle is read as column, row, column span and row span: {0, 1, 2, 1} puts the
        // fill history in row 1 across both columns.
        const QRect &cell = cells[i];
        grid->addWidget(panels.last(), cell.y(), cell.x(), cell.height(), cell.width());
    }
    QElapsedTimer waited;
    waited.start();
    const auto loaded = [&panels] {
        return std::none_of(panels.cbegin(), panels.cend(),
                            [](FullDesktopPositionsPanel *panel) { return panel->state().isLoading(); });
    };
    // After ten seconds the screen is returned with whatever has loaded.
    while (!loaded() && waited.elapsed() < 10000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    // The pending order's detail strip open.
    if (!panels[1]->state().orderRows().isEmpty())
        panels[1]->state().toggleDetails(0);
    return screen;
}

} // namespace tavrin
