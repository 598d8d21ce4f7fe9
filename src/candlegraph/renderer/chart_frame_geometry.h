#pragma once

#include "candlegraph/chart_style.h"
#include "candlegraph/entity/k_line_entity.h"
#include "candlegraph/renderer/chart_view_state.h"

#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QStringList>

#include <memory>
#include <optional>

namespace tavrin {

// The geometry of one painter's frame, computed without painting: the pane
// rectangles, the mapping between candle indexes, chart space and view
// space under zoom and scroll, the visible index range and the date pattern
// of the time axis. The painter builds one per rebuild and only draws what
// it computed.
//
// Candle i is centred at chart-space x getX(i); a chart-space x is drawn at
// view x (x + translateX) * zoomX. Heights are always view pixels.
//
// The largest scroll offset belongs to this frame, not to the process: with
// two charts on screen each view clamps against its own series.
class ChartFrameGeometry {
public:
    // candles may be null (no series). The list must not change while the
    // frame lives.
    ChartFrameGeometry(std::shared_ptr<const KLineList> candles, const ChartStyle &style, ChartViewState view);

    // Lays the frame out on a canvas of this size: the display height, the
    // pane rectangles, and for a non-empty series the translation, the
    // largest scroll offset and the visible range.
    void layout(QSizeF size);

    const ChartViewState &view() const noexcept { return view_; }
    const KLineList *candles() const noexcept { return candles_.get(); }
    bool hasCandles() const noexcept { return itemCount_ > 0; }
    // The candle at index; the caller guarantees a valid index.
    const KLineEntity &getItem(qint64 index) const;

    qint64 itemCount() const noexcept { return itemCount_; }
    double pointWidth() const noexcept { return pointWidth_; }
    // itemCount * pointWidth.
    double dataLen() const noexcept { return dataLen_; }
    double topPadding() const noexcept { return topPadding_; }
    double bottomPadding() const noexcept { return bottomPadding_; }
    double childPadding() const noexcept { return childPadding_; }
    int gridRows() const noexcept { return gridRows_; }
    int gridColumns() const noexcept { return gridColumns_; }
    // Date pattern of the time axis (dateFormat tokens).
    const QStringList &formats() const noexcept { return formats_; }

    double width() const noexcept { return width_; }
    // Canvas height less the top and bottom padding.
    double displayHeight() const noexcept { return displayHeight_; }
    const QRectF &mainRect() const noexcept { return mainRect_; }
    const std::optional<QRectF> &volRect() const noexcept { return volRect_; }
    const std::optional<QRectF> &secondaryRect() const noexcept { return secondaryRect_; }
    const std::optional<QRectF> &secondaryRect2() const noexcept { return secondaryRect2_; }
    bool isInMainRect(QPointF point) const { return mainRect_.contains(point); }
    bool isInSecondaryRect(QPointF point) const;

    double translateX() const noexcept { return translateX_; }
    qint64 startIndex() const noexcept { return startIndex_; }
    qint64 stopIndex() const noexcept { return stopIndex_; }
    // The largest scroll offset this series allows at this zoom; nothing
    // when the series is absent or empty (the view keeps its earlier one).
    std::optional<double> maxScrollOffset() const noexcept { return maxScrollOffset_; }

    // Chart-space x of the centre of candle index.
    double getX(qint64 index) const;
    double toViewX(double chartX) const { return (chartX + translateX_) * view_.zoomX; }
    double toChartX(double viewX) const { return viewX / view_.zoomX - translateX_; }
    // The candle whose centre is nearest to chart-space x; a tie goes to the
    // later candle.
    qint64 indexOfTranslateX(double chartX) const;
    // The candle under view x, limited to the visible range.
    qint64 calculateSelectedX(double selectX) const;
    // The translation at which the series ends at the right edge; 0 for a
    // series narrower than the view and with a time viewport.
    double getMinTranslateX() const;
    void setTranslateXFromScrollX(double scrollX);

private:
    static QStringList initFormats(const ChartStyle &style, const KLineList *candles);
    void initRect();
    void calculateVisibleRange();

    std::shared_ptr<const KLineList> candles_;
    ChartViewState view_;
    qint64 itemCount_;
    double pointWidth_;
    double dataLen_;
    double topPadding_;
    double bottomPadding_;
    double childPadding_;
    int gridRows_;
    int gridColumns_;
    QStringList formats_;

    double width_ = 0;
    double displayHeight_ = 0;
    QRectF mainRect_;
    std::optional<QRectF> volRect_;
    std::optional<QRectF> secondaryRect_;
    std::optional<QRectF> secondaryRect2_;
    double translateX_ = 0;
    qint64 startIndex_ = 0;
    qint64 stopIndex_ = 0;
    std::optional<double> maxScrollOffset_;
};

} // namespace tavrin
