#pragma once

#include "app/widgets/market_panel/market_panel_frame.h"
#include "app/dataSdk/enums/instrument_key.h"
#include "app/modules/home/widgets/ladder/controllers/quote_feed.h"


#include <memory>

class QScrollArea;

namespace tavrin {

class ChromeLabel;
class MarketDepthState;

// The market destination's depth of the selected instrument: five asks
// over the middle price and five bids below, quantities at the sides.
class MarketDepthPanel : public MarketPanelFrame {
    Q_OBJECT

public:
    explicit MarketDepthPanel(InstrumentKey instrument, QuoteFeedServices services = QuoteFeedServices::app(),
                     QWidget *parent = nullptr);
    ~MarketDepthPanel() override;

    void setInstrument(InstrumentKey instrument);
    const MarketDepthState &state() const noexcept { return *state_; }

private:
    class Body;

    void refresh() override;

    std::shared_ptr<MarketDepthState> state_;
    ChromeLabel *symbol_;
    Body *body_;
};

} // namespace tavrin
