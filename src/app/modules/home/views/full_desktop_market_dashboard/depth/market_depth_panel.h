#pragma once

#include "app/dataSdk/enums/market_type.h"
#include "app/modules/home/widgets/ladder/controllers/quote_feed.h"

#include <QWidget>

#include <memory>

class QScrollArea;

namespace tavrin {

class RefreshWhenShown;

class ChromeLabel;
class MarketDepthState;

// The market destination's depth of the selected instrument: five asks
// over the middle price and five bids below, quantities at the sides.
class MarketDepthPanel : public QWidget {
    Q_OBJECT

public:
    MarketDepthPanel(QString symbol, MarketType marketType, QuoteFeedServices services = QuoteFeedServices::app(),
                     QWidget *parent = nullptr);
    ~MarketDepthPanel() override;

    void setInstrument(QString symbol, MarketType marketType);
    const MarketDepthState &state() const noexcept { return *state_; }

private:
    class Body;

    void refresh();

    RefreshWhenShown *shownRefresh_ = nullptr;

    std::shared_ptr<MarketDepthState> state_;
    ChromeLabel *symbol_;
    Body *body_;
};

} // namespace tavrin
