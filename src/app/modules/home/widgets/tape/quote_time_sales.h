#pragma once

#include "app/modules/home/widgets/tape/controllers/quote_time_sales_state.h"
#include "app/utils/clock/frame_repaint_gate.h"

#include <QWidget>

#include <memory>

class QScrollBar;

namespace tavrin {

// A time-and-sales list for one instrument: its most recent quoted prices,
// newest first, each with its local time. It follows the instrument's
// quotes itself; each new row asks for a repaint, and repaints fold into
// one per frame.
class QuoteTimeSales : public QWidget {
    Q_OBJECT

public:
    explicit QuoteTimeSales(InstrumentKey instrument, QWidget *parent = nullptr,
                   QuoteFeedServices services = QuoteFeedServices::app());
    ~QuoteTimeSales() override;

    // The owner's new instrument (the same one keeps the tape).
    void setInstrument(InstrumentKey instrument);

    const QuoteTimeSalesState &state() const noexcept { return *state_; }
    double headerHeight() const;
    double rowHeight() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void refreshScrollRange();

    FrameRepaintGate gate_;
    std::unique_ptr<QuoteTimeSalesState> state_;
    QScrollBar *scroll_ = nullptr;
    // The scroll bar's width in the current style: asking the style at
    // every new row was a visible part of the list's cost.
    int barWidth_ = -1;
};

} // namespace tavrin
