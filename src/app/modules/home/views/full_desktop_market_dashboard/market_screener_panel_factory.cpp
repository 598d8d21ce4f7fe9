#include "app/modules/home/views/full_desktop_market_dashboard/market_dashboard_panel_factories.h"

#include "app/modules/home/views/full_desktop_market_dashboard/screener/market_screener_panel.h"
#include "app/modules/home/views/full_desktop_oms_dashboard/controllers/market_watchlist_state.h"

namespace tavrin {

QWidget *marketScreenerPanel(QWidget *current, const MarketScreenerPanelInputs &inputs,
                             const std::function<MarketWatchlistServices()> &services)
{
    if (auto *shown = qobject_cast<MarketScreenerPanel *>(current)) {
        shown->setInputs(inputs);
        return shown;
    }
    // Services are made only for a new panel: one shown keeps its own.
    return new MarketScreenerPanel(inputs, services());
}

} // namespace tavrin
