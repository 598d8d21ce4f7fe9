#pragma once

#include "app/widgets/market_panel/market_panel_frame.h"
#include "app/modules/home/views/full_desktop_market_dashboard/market_dashboard_panel_factories.h"
#include "app/modules/home/views/full_desktop_market_dashboard/sectors/controllers/market_sectors_state.h"


#include <memory>

class QPushButton;
class QStackedLayout;

namespace tavrin {

class ChromeLabel;
class MarketHeatMapView;

// What the market destination gives its heat map on every build.
// The dashboard hands the panel what it is built for.
using MarketSectorsInputs = MarketSectorsPanelInputs;

// The market destination's sector heat map: the first 100 instruments of
// the selected market as a treemap sized by volume (or evenly, as no
// market value is known) and coloured by their change.
class MarketSectorsPanel : public MarketPanelFrame {
    Q_OBJECT

public:
    explicit MarketSectorsPanel(MarketSectorsInputs inputs,
                                MarketWatchlistServices services = MarketWatchlistServices::app(),
                                QWidget *parent = nullptr);
    ~MarketSectorsPanel() override;

    // A new selection from the destination; another market loads anew.
    void setInputs(MarketSectorsInputs inputs);

    MarketSectorsState &state() noexcept { return *state_; }
    MarketHeatMapView *heatMap() const noexcept { return map_; }
    QPushButton *metricButton(const QString &metric) const;
    // The legend's shown text.
    QString legend() const;
    // The label of the button shown in place of tiles, if any.
    QString notice() const;

private:
    void refresh() override;

    MarketSectorsInputs inputs_;
    std::shared_ptr<MarketSectorsState> state_;
    QPushButton *marketValueButton_;
    QPushButton *volumeButton_;
    ChromeLabel *legend_;
    QStackedLayout *body_;
    QWidget *spinner_;
    QPushButton *retry_;
    MarketHeatMapView *map_;
};

} // namespace tavrin
