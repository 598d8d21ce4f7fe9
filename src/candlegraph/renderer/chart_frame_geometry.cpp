/*
 * Turns a candle series, a style and a view state into pane rectangles, a horizontal translation
 * and a visible index range. The constructor fixes the values that do not depend on size; layout()
 * must then run before rectangles, translation or indexes are read. Two horizontal mappings exist:
 * evenly spaced slots that scroll, or, with a time viewport, positions proportional to candle time
 * with the translation held at 0.
 */
#include "candlegraph/renderer/chart_frame_geometry.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace tavrin {

namespace {

// Share of the display height that each shown lower pane takes.
constexpr double kLowerPaneShare = 0.2;
constexpr qint64 kDaySeconds = 86400;
// 28 days is the shortest month, so monthly candles starting with a February still count as
// monthly.
constexpr qint64 kMonthSeconds = 28 * kDaySeconds;

QRectF spanRect(double width, double top, double bottom)
{
    return QRectF(QPointF(0, top), QPointF(width, bottom));
}

} // namespace

// Members initialise in declaration order: candles_ and itemCount_ come before dataLen_ and
// formats_, which read them. Reordering the fields in the class would break this.
ChartFrameGeometry::ChartFrameGeometry(std::shared_ptr<const KLineList> candles, const ChartStyle &style,
                                       ChartViewState view)
    : candles_(std::move(candles)), view_(std::move(view)),
      itemCount_(candles_ ? static_cast<qint64>(candles_->size()) : 0), pointWidth_(style.candleSpacing),
      dataLen_(static_cast<double>(itemCount_) * pointWidth_), topPadding_(style.topPadding),
      bottomPadding_(style.bottomPadding), childPadding_(style.paneTopPadding), gridRows_(style.gridRows),
      gridColumns_(style.gridColumns), formats_(initFormats(style, candles_.get()))
{
}

QStringList ChartFrameGeometry::initFormats(const ChartStyle &style, const KLineList *candles)
{
    if (style.dateTimeFormat)
        return *style.dateTimeFormat;
    if (candles && candles->size() >= 2) {
        // The first two candles alone decide the pattern. Hourly candles give 3600 seconds, below
        // a day, so the pattern includes the time of day.
        const qint64 seconds = ((*candles)[1]->time - (*candles)[0]->time) / 1000;
        if (seconds >= kMonthSeconds)
            return {QStringLiteral("yy"), QStringLiteral("-"), QStringLiteral("mm")};
        if (seconds >= kDaySeconds)
            return {QStringLiteral("yy"), QStringLiteral("-"), QStringLiteral("mm"), QStringLiteral("-"),
                    QStringLiteral("dd")};
        return {QStringLiteral("mm"), QStringLiteral("-"), QStringLiteral("dd"), QStringLiteral(" "),
                QStringLiteral("HH"), QStringLiteral(":"), QStringLiteral("nn")};
    }
    return {QStringLiteral("yyyy"), QStringLiteral("-"), QStringLiteral("mm"), QStringLiteral("-"),
            QStringLiteral("dd"),   QStringLiteral(" "), QStringLiteral("HH"), QStringLiteral(":"),
            QStringLiteral("nn")};
}

const KLineEntity &ChartFrameGeometry::getItem(qint64 index) const
{
    return *(*candles_)[static_cast<std::size_t>(index)];
}

void ChartFrameGeometry::layout(QSizeF size)
{
    displayHeight_ = size.height() - topPadding_ - bottomPadding_;
    width_ = size.width();
    initRect();
    // An empty series has no candle to measure from, so the scroll limit stays unset.
    if (hasCandles())
        calculateVisibleRange();
}

void ChartFrameGeometry::initRect()
{
    const double vol = view_.volHidden ? 0 : displayHeight_ * kLowerPaneShare;
    const bool first = view_.secondaryState != SecondaryState::NONE;
    const bool second = view_.secondaryState2 != SecondaryState::NONE;
    const double s1 = first ? displayHeight_ * kLowerPaneShare : 0;
    const double s2 = second ? displayHeight_ * kLowerPaneShare : 0;
    // Cleared first so that a repeated layout does not keep the rectangle of a pane now hidden.
    volRect_.reset();
    secondaryRect_.reset();
    secondaryRect2_.reset();

    // With a top padding of 20, a display height of 500, volume and one secondary pane, each lower
    // pane takes 100 and the main pane spans 20 to 320. childPadding_ comes out of the lower
    // pane's own share, so volume spans 320 + childPadding_ to 420.
    const double mainBottom = topPadding_ + displayHeight_ - vol - (s1 + s2);
    mainRect_ = spanRect(width_, topPadding_, mainBottom);
    if (!view_.volHidden)
        volRect_ = spanRect(width_, mainBottom + childPadding_, mainBottom + vol);
    if (first)
        secondaryRect_ = spanRect(width_, mainBottom + vol + childPadding_, mainBottom + vol + s1);
    if (second)
        secondaryRect2_ = spanRect(width_, mainBottom + vol + s1 + childPadding_, mainBottom + vol + s1 + s2);
}

void ChartFrameGeometry::calculateVisibleRange()
{
    maxScrollOffset_ = std::abs(getMinTranslateX());
    // The translation must be set before the index lookups, since toChartX subtracts it.
    setTranslateXFromScrollX(view_.scrollX);
    startIndex_ = indexOfTranslateX(toChartX(0));
    // The candle nearest the left edge may lie inside the view, so the one before it is included
    // too.
    if (view_.timeViewport)
        startIndex_ = std::max<qint64>(0, startIndex_ - 1);
    stopIndex_ = indexOfTranslateX(toChartX(width_));
}

bool ChartFrameGeometry::isInSecondaryRect(QPointF point) const
{
    return (secondaryRect_ && secondaryRect_->contains(point)) ||
           (secondaryRect2_ && secondaryRect2_->contains(point));
}

double ChartFrameGeometry::getX(qint64 index) const
{
    // With slots 10 wide, candle 0 is centred at 5 and candle 3 at 35.
    if (!view_.timeViewport)
        return static_cast<double>(index) * pointWidth_ + pointWidth_ / 2;
    const ChartTimeViewport &viewport = *view_.timeViewport;
    // The floor of 1 keeps the scale positive when the front padding is as wide as the view.
    // Candles outside the time window map below 0 or beyond the span.
    const double span = std::max(1.0, width_ - view_.xFrontPadding);
    const double time = static_cast<double>(getItem(index).time);
    return (time - viewport.startTime()) / (viewport.endTime() - viewport.startTime()) * span;
}

qint64 ChartFrameGeometry::indexOfTranslateX(double chartX) const
{
    // Binary search over the candle centres, which ascend.
    qint64 start = 0;
    // An empty series gives -1, which skips the loop and returns 0, so callers must check
    // hasCandles() before using the result as an index.
    qint64 end = itemCount_ - 1;
    while (start != end && end != -1) {
        // The strict comparison sends ties to the later candle: x 10 between centres 5 and 15
        // returns the second.
        if (end - start == 1)
            return std::abs(chartX - getX(start)) < std::abs(chartX - getX(end)) ? start : end;
        const qint64 mid = start + (end - start) / 2;
        const double midX = getX(mid);
        if (chartX < midX)
            end = mid;
        else if (chartX > midX)
            start = mid;
        else
            return mid;
    }
    return start;
}

qint64 ChartFrameGeometry::calculateSelectedX(double selectX) const
{
    // A pointer beyond the outer visible candles selects the nearest of them.
    return std::clamp(indexOfTranslateX(toChartX(selectX)), startIndex_, stopIndex_);
}

double ChartFrameGeometry::getMinTranslateX() const
{
    if (view_.timeViewport)
        return 0;
    // For 100 candles 10 wide, a view of 400 at zoom 1 and a front padding of 50, this is -1000 +
    // 400 - 5 - 50 = -655, so the largest scroll offset is 655.
    const double x = -dataLen_ + width_ / view_.zoomX - pointWidth_ / 2 - view_.xFrontPadding;
    return x < 0 ? x : 0;
}

void ChartFrameGeometry::setTranslateXFromScrollX(double scrollX)
{
    // Scroll 0 shows the newest candles and larger values move towards the oldest. The offset is
    // not clamped here.
    translateX_ = view_.timeViewport ? 0 : scrollX + getMinTranslateX();
}

} // namespace tavrin
