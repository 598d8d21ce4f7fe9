#pragma once

#include "app/dataSdk/enums/instrument_key.h"
#include "app/modules/home/widgets/ladder/controllers/quote_feed.h"
#include "app/utils/clock/frame_repaint_gate.h"

#include <QList>
#include <QWidget>

#include <memory>

class QScrollArea;

namespace tavrin {

class FullDesktopDepthRow;
class OrderBookState;

// The trade desk's order book for instruments outside forex and spot: up
// to eight asks over the middle price and eight bids below, each with a
// bar of its share of the largest quantity. Display only.
class OrderBookPanel : public QWidget {
    Q_OBJECT

public:
    explicit OrderBookPanel(InstrumentKey instrument, QWidget *parent = nullptr,
                   QuoteFeedServices services = QuoteFeedServices::app());
    ~OrderBookPanel() override;

    void setInstrument(InstrumentKey instrument);
    const OrderBookState &state() const noexcept { return *state_; }
    // The body that paints the rows.
    QWidget *body() const noexcept;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    class Body;

    FrameRepaintGate gate_;
    std::unique_ptr<OrderBookState> state_;
    QScrollArea *scroll_;
    Body *body_;
};

} // namespace tavrin
