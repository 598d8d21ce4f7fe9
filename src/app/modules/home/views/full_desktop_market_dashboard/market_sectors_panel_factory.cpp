#include "app/modules/home/views/full_desktop_market_dashboard/market_dashboard_panel_factories.h"

#include "app/modules/home/views/full_desktop_market_dashboard/sectors/market_sectors_panel.h"
#include "app/modules/home/views/full_desktop_oms_dashboard/controllers/market_watchlist_state.h"

namespace tavrin {

QWidget *marketSectorsPanel(QWidget *current, const MarketSectorsPanelInputs &inputs,
                            const std::function<MarketWatchlistServices()> &services)
{
    if (auto *shown = qobject_cast<MarketSectorsPanel *>(current)) {
        shown->setInputs(inputs);
        return shown;
    }
    // Services are made only for a new panel: one shown keeps its own.
    return new MarketSectorsPanel(inputs, services());
}

} // namespace tavrin
