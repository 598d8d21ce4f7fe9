#pragma once

#include "app/modules/home/widgets/ladder/controllers/quote_price_ladder_state.h"
#include "app/utils/clock/frame_repaint_gate.h"

#include <QHash>
#include <QWidget>

#include <memory>

namespace tavrin {

class FullDesktopDepthRow;

// A compact price ladder for one instrument: sell prices above, the current
// price in the middle, buy prices below. With an order book it shows up to
// 8 levels a side with their quantities and bars; without one, the recent
// quoted prices. It follows the instrument's quotes and order books itself.
// Each event updates the state and asks for a repaint; repaints fold into
// one per frame.
class QuotePriceLadder : public QWidget {
    Q_OBJECT

public:
    explicit QuotePriceLadder(InstrumentKey instrument, QWidget *parent = nullptr,
                     QuoteFeedServices services = QuoteFeedServices::app());
    ~QuotePriceLadder() override;

    // The owner's new instrument (the same one keeps the price history).
    void setInstrument(InstrumentKey instrument);

    const QuotePriceLadderState &state() const noexcept { return *state_; }
    // What the ladder shows at its current size.
    QuoteLadderLayout currentLayout() const;
    // The painted row under a row key, after the last paint; null when none.
    FullDesktopDepthRow *row(const QString &key) const { return rows_.value(key); }
    // Brings the painted rows up to the state now (a paint does it too).
    void syncRows();

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    // A paint lays the ladder out once, for its rows and its drawing.
    void syncRows(const QuoteLadderLayout &layout);
    void paintHeader(QPainter &painter, const QuoteLadderLayout &layout, bool dark) const;
    void paintSection(QPainter &painter, const QList<QuoteLadderRow> &rows, const QRectF &area, bool packBottom,
                      const QuoteLadderLayout &layout, bool dark) const;

    FrameRepaintGate gate_;
    std::unique_ptr<QuotePriceLadderState> state_;
    QHash<QString, FullDesktopDepthRow *> rows_;
};

} // namespace tavrin
