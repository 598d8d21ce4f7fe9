#include "app/modules/home/views/full_desktop_market_dashboard/market_dashboard_panel_factories.h"

namespace tavrin {

QWidget *marketSectorsPanel(QWidget *, const MarketSectorsPanelInputs &) { return nullptr; }

} // namespace tavrin
