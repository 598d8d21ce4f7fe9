#pragma once

#include "candlegraph/entity/k_line_entity.h"
#include "candlegraph/renderer/chart_date_axis.h"
#include "candlegraph/renderer/chart_painter.h"
#include "candlegraph/renderer/chart_view_state.h"
#include "candlegraph/renderer/pane_value_ranges.h"

#include <QRegion>
#include <QSizeF>
#include <QStringList>

#include <optional>
#include <utility>
#include <vector>

namespace tavrin {

// A digest of every value of a candle that a chart draws: two candles with
// the same fingerprint draw the same.
quint64 chartCandleFingerprint(const KLineEntity &candle);

// Where a later frame differs from an earlier one, in view coordinates: the
// panes' ink differs only in the columns of the changed candles; the view
// also where headers and the last-price line moved.
struct ChartFrameChange {
    QRegion panes;
    QRegion view;
};

// What a laid-out painter draws from, kept after its frame so that a later
// frame can be compared with it: the layout and the value ranges, a
// fingerprint of each candle it draws, the header texts, the last-price
// label, the labels of the highest and lowest price and the trade markers'
// places.
//
// When only candles changed and the layout and every scale stayed (or
// candles were appended and the earlier ones kept their places), the
// pixels that differ lie in the columns of the changed and new candles,
// in the date row when its labels changed, in the
// headers that changed, in the rows of the old and the new last-price
// label and where the old and the new extreme labels stand; everything
// else is drawn exactly as before.
class ChartFrameRecord {
public:
    // The painter must have been prepared or painted.
    static ChartFrameRecord of(const ChartPainter &painter);

    // Where the later frame may differ from this one; none when it must be
    // painted whole: the view's size, the layout, a scale, the dates, the
    // selection or a trade marker's place changed, or the frame has
    // drawings or a time window. Empty regions: nothing changed.
    std::optional<ChartFrameChange> changes(const ChartFrameRecord &later) const;
    // The frame is one of those always painted whole.
    bool paintedWhole() const noexcept { return wholeOnly_; }

private:
    struct Layout {
        QSizeF size;
        ChartViewState view;
        bool hasCandles = false;
        qint64 itemCount = 0;
        qint64 startIndex = 0;
        qint64 stopIndex = 0;
        double translateX = 0;
        double pointWidth = 0;
        double panesBottom = 0;
        QRectF mainRect;
        std::optional<QRectF> volRect;
        std::optional<QRectF> secondaryRect;
        std::optional<QRectF> secondaryRect2;
        QStringList formats;
        int fixedLength = 0;
        PaneValueRanges::Scales scales;
        std::vector<DateAxisSlot> dateSlots;
        std::vector<qint64> times;

        friend bool operator==(const Layout &, const Layout &) = default;
    };

    // The later layout is this one with candles appended, standing where
    // they stood: the same translation, scales and panes; only the count,
    // the last index, the front margin and the date labels may differ.
    bool grewInPlace(const Layout &later) const;
    // The band across the view that a change of the candle at index may
    // repaint: from the previous candle's centre to the next one's, widened
    // by the ink that reaches past a centre, down to the panes' bottom.
    QRect columnOf(qint64 index) const;
    double viewX(double chartX) const { return (chartX + layout_.translateX) * layout_.view.zoomX; }

    Layout layout_;
    // Frames that are always painted whole.
    bool wholeOnly_ = true;
    // How far a candle's ink reaches past its neighbours' centres.
    double reach_ = 0;
    // The first candle drawn (the one left of the view draws the segment
    // into it) and the fingerprints from there to the last visible one.
    qint64 firstIndex_ = 0;
    std::vector<quint64> fingerprints_;
    std::vector<ChartPainter::Header> headers_;
    std::optional<ChartPainter::NowPriceLabel> nowPrice_;
    std::vector<ChartPainter::ExtremeLabel> extremes_;
    std::vector<std::optional<QPointF>> markers_;
};

} // namespace tavrin
