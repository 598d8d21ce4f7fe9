#include "app/modules/home/views/full_desktop_market_dashboard/market_dashboard_panel_factories.h"

namespace tavrin {

QWidget *marketScreenerPanel(QWidget *, const MarketScreenerPanelInputs &) { return nullptr; }

} // namespace tavrin
