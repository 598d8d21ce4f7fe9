/*
 * Captures what a laid-out chart frame was drawn from and works out which pixels a later frame
 * changes. `of` copies the layout, folds each drawn candle into a 64-bit fingerprint and keeps the
 * headers and labels. `changes`, called on the earlier record with the later one, first decides
 * whether the two layouts are comparable. It then gathers the columns of candles whose
 * fingerprints differ and adds the rows and boxes of labels that moved. Frames marked as
 * whole-only leave `of` early with a partly filled record, so that flag has to be tested before
 * the rest is read.
 */
#include "candlegraph/renderer/chart_frame_record.h"

#include <QHashFunctions>

#include <algorithm>
#include <bit>
#include <cmath>

namespace tavrin {

namespace {

// Folds values into a 64-bit digest, each step mixing the whole state.
class Digest {
public:
    // Each step starts from the state so far, so the order of calls counts: the same two prices
    // swapped between high and low give another digest.
    void add(quint64 value)
    {
        state_ ^= value + 0x9e3779b97f4a7c15ULL + (state_ << 6) + (state_ >> 2);
        state_ *= 0xff51afd7ed558ccdULL;
        state_ ^= state_ >> 33;
    }
    // Compares by bits, not by value: a NaN matches the same NaN, so an undefined study value does
    // not make its candle look changed, while 0.0 and -0.0 count as different.
    void add(double value) { add(std::bit_cast<quint64>(value)); }
    void add(qint64 value) { add(static_cast<quint64>(value)); }
    void add(bool value) { add(quint64(value ? 0xb001 : 0xb000)); }
    void add(const QString &text) { add(quint64(qHash(text)) ^ (quint64(text.size()) << 40)); }
    void add(const void *pointer) { add(quint64(reinterpret_cast<quintptr>(pointer))); }
    template <typename T>
    void add(const std::optional<T> &value)
    {
        // Presence goes in before the value, so an empty field still takes a step and cannot be
        // confused with the field after it.
        add(value.has_value());
        if (value)
            add(*value);
    }
    template <typename T>
    void add(const std::vector<T> &values)
    {
        // The length goes first to keep neighbouring lists apart: {1}, {2, 3} and {1, 2}, {3}
        // would otherwise feed in the same values.
        add(quint64(values.size()));
        for (const T &value : values)
            add(value);
    }
    template <typename K, typename V>
    void add(const std::map<K, V> &values)
    {
        add(quint64(values.size()));
        for (const auto &[key, value] : values) {
            add(key);
            add(value);
        }
    }
    void add(int value) { add(static_cast<quint64>(static_cast<qint64>(value))); }
    void add(const KLineEntity::PriceSpan &span)
    {
        add(span.high);
        add(span.low);
    }
    void add(const StrategyIndicatorValue &value)
    {
        add(value.key);
        add(value.label);
        add(value.value);
        add(value.histogram);
    }

    quint64 value() const noexcept { return state_; }

private:
    quint64 state_ = 0x243f6a8885a308d3ULL;
};

} // namespace

quint64 chartCandleFingerprint(const KLineEntity &candle)
{
    // Every field a renderer, a header or the info window reads. A field
    // added to the candle must be added here too, or a change of it alone
    // would not repaint the chart.
    static_assert(sizeof(KLineEntity) == 728, "a candle field was added or removed: fold it into the fingerprint");
    Digest digest;
    digest.add(candle.open);
    digest.add(candle.high);
    digest.add(candle.low);
    digest.add(candle.close);
    digest.add(candle.vol);
    digest.add(candle.amount);
    digest.add(candle.change);
    digest.add(candle.ratio);
    digest.add(candle.time);
    digest.add(candle.easingTo);
    digest.add(candle.maValues);
    digest.add(candle.bollUpper);
    digest.add(candle.bollMiddle);
    digest.add(candle.bollLower);
    digest.add(candle.volumeMa5);
    digest.add(candle.volumeMa10);
    digest.add(candle.kdjK);
    digest.add(candle.kdjD);
    digest.add(candle.kdjJ);
    digest.add(candle.rsi);
    digest.add(candle.rsiByPeriod);
    digest.add(candle.williamsR);
    digest.add(candle.cci);
    digest.add(candle.macdLine);
    digest.add(candle.macdSignal);
    digest.add(candle.macdHistogram);
    digest.add(bool(candle.studyLabels));
    if (candle.studyLabels)
        digest.add(*candle.studyLabels);
    digest.add(candle.professionalValues);
    digest.add(candle.oscillatorValues);
    digest.add(candle.macdValues);
    // The configurations and the strategy's values are shared and never
    // changed in place: a new list is a new object.
    digest.add(static_cast<const void *>(candle.professionalConfigurations.get()));
    digest.add(static_cast<const void *>(candle.oscillatorConfigurations.get()));
    digest.add(static_cast<const void *>(candle.macdConfigurations.get()));
    // Folded in by content, unlike the configurations above, which go in by address: a new list
    // object with equal values keeps the fingerprint, whereas a new configuration object changes
    // it and costs a repaint.
    digest.add(bool(candle.strategyIndicatorValues));
    if (candle.strategyIndicatorValues)
        digest.add(*candle.strategyIndicatorValues);
    digest.add(candle.strategyIndicatorCaption);
    return digest.value();
}

ChartFrameRecord ChartFrameRecord::of(const ChartPainter &painter)
{
    ChartFrameRecord record;
    const ChartFrameGeometry &frame = painter.frame();
    Layout &layout = record.layout_;
    layout.size = QSizeF(frame.width(), frame.displayHeight() + frame.topPadding() + frame.bottomPadding());
    layout.view = frame.view();
    layout.hasCandles = frame.hasCandles();
    layout.itemCount = frame.itemCount();
    layout.startIndex = frame.startIndex();
    layout.stopIndex = frame.stopIndex();
    layout.translateX = frame.translateX();
    layout.pointWidth = frame.pointWidth();
    // The date row lies between this and the view's bottom. With paddings of 10 and 20 around a
    // display height of 300, the panes end at 310 and the view at 330.
    layout.panesBottom = frame.topPadding() + frame.displayHeight();
    layout.mainRect = frame.mainRect();
    layout.volRect = frame.volRect();
    layout.secondaryRect = frame.secondaryRect();
    layout.secondaryRect2 = frame.secondaryRect2();
    layout.formats = frame.formats();
    layout.fixedLength = painter.fixedLength();
    // Part of the layout's comparison: a changed scale moves the ink of unchanged candles too, so
    // fingerprints alone could not tell what to repaint.
    layout.scales = painter.ranges().scales();
    record.wholeOnly_ = !frame.hasCandles() || frame.view().selectionShown() || frame.view().timeViewport.has_value() ||
                        painter.hasDrawings();
    if (record.wholeOnly_)
        return record;
    layout.dateSlots = dateAxisSlots(frame, frame.width());

    const ChartStyle &style = painter.chartStyle();
    const double widest =
        std::max({style.candleBodyWidth, style.candleWickWidth, style.volumeBarWidth, style.macdBarWidth});
    // Bars are centred on their candle; lines end on the centres, their
    // pens and joins reach a few pixels past them.
    record.reach_ = widest / 2 * std::abs(frame.view().zoomX) + 8;

    // Entry i of the fingerprints and of the times belongs to candle `firstIndex_ + i`. With a
    // start of 40, a stop of 99 and 100 candles, the entries run from 39 to 99, 61 in all.
    record.firstIndex_ = std::max<qint64>(0, frame.startIndex() - 1);
    const qint64 last = std::min(frame.stopIndex(), frame.itemCount() - 1);
    for (qint64 i = record.firstIndex_; i <= last; ++i) {
        const KLineEntity &candle = frame.getItem(i);
        record.fingerprints_.push_back(chartCandleFingerprint(candle));
        layout.times.push_back(candle.time);
    }
    record.headers_ = painter.headers();
    record.nowPrice_ = painter.nowPriceLabel();
    record.extremes_ = painter.extremeLabels();
    record.markers_ = painter.tradeMarkerOffsets();
    return record;
}

// With a point width of 10, no translation, a zoom of 1 and a reach of 12, candle 5 spans the
// centres 45 to 65 and its band runs from 33 to 77. The reach is already in view pixels, so it is
// added after `viewX`.
QRect ChartFrameRecord::columnOf(qint64 index) const
{
    const double pointWidth = layout_.pointWidth;
    const auto centre = [pointWidth](qint64 i) { return double(i) * pointWidth + pointWidth / 2; };
    // The first candle's line starts at the left end of the chart.
    const double left = index == 0 ? std::min(0.0, centre(0)) : centre(index - 1);
    const double right = index + 1 < layout_.itemCount ? centre(index + 1) : centre(index);
    const double x1 = std::min(viewX(left), viewX(right)) - reach_;
    const double x2 = std::max(viewX(left), viewX(right)) + reach_;
    const double width = layout_.size.width();
    // Clamping just outside the view keeps the integer rectangle small however far away the candle
    // lies.
    const QRectF band(QPointF(std::clamp(x1, -1.0, width + 1), 0),
                      QPointF(std::clamp(x2, -1.0, width + 1), layout_.panesBottom + 2));
    return band.toAlignedRect();
}

bool ChartFrameRecord::grewInPlace(const Layout &later) const
{
    if (later.itemCount <= layout_.itemCount || later.stopIndex < layout_.stopIndex ||
        later.times.size() < layout_.times.size())
        return false;
    // Overwrites the fields that may differ and compares the rest with the defaulted equality, so
    // a field added to `Layout` must match unless it is excused here. The times are cut to the
    // earlier length, which the size check above guarantees is no longer than the later one.
    Layout standing = later;
    standing.view.xFrontPadding = layout_.view.xFrontPadding;
    standing.itemCount = layout_.itemCount;
    standing.stopIndex = layout_.stopIndex;
    standing.dateSlots = layout_.dateSlots;
    standing.times.resize(layout_.times.size());
    return standing == layout_;
}

std::optional<ChartFrameChange> ChartFrameRecord::changes(const ChartFrameRecord &later) const
{
    // Equal first indices make entry i the same position in both records, and equal header counts
    // let the headers be compared in pairs.
    if (wholeOnly_ || later.wholeOnly_ || markers_ != later.markers_ || firstIndex_ != later.firstIndex_ ||
        headers_.size() != later.headers_.size())
        return std::nullopt;
    const bool same = layout_ == later.layout_ && fingerprints_.size() == later.fingerprints_.size();
    if (!same && !(grewInPlace(later.layout_) && later.fingerprints_.size() >= fingerprints_.size()))
        return std::nullopt;
    // Columns in the later frame's layout: an earlier last candle's column
    // reaches to its new neighbour, whose line segment ends on it.
    QRegion columns;
    for (std::size_t i = 0; i < later.fingerprints_.size(); ++i) {
        // The bounds test must come first: entries past the earlier end are appended candles, with
        // nothing to compare against. Growing from 61 to 62 entries adds the column of the last
        // one.
        if (i >= fingerprints_.size() || fingerprints_[i] != later.fingerprints_[i])
            columns += later.columnOf(firstIndex_ + qint64(i));
    }
    // From here only the view's region grows; `columns` stays as it is and is returned for the
    // panes.
    QRegion region = columns;
    const double width = layout_.size.width();
    const auto rows = [width](double top, double bottom) {
        return QRectF(QPointF(0, top - 2), QPointF(width, bottom + 2)).toAlignedRect();
    };
    // A new candle under a grid line gives that line its date label.
    if (layout_.dateSlots != later.layout_.dateSlots)
        region += rows(layout_.panesBottom, layout_.size.height());
    for (std::size_t i = 0; i < headers_.size(); ++i) {
        if (headers_[i] == later.headers_[i])
            continue;
        // Both places are needed: the old one to erase the former text, the new one to draw its
        // successor.
        region += rows(headers_[i].bounds.top(), headers_[i].bounds.bottom());
        region += rows(later.headers_[i].bounds.top(), later.headers_[i].bounds.bottom());
    }
    if (nowPrice_ != later.nowPrice_) {
        // The label hides the price-axis labels it would cover, which are
        // as high as the label itself.
        for (const std::optional<ChartPainter::NowPriceLabel> &label : {nowPrice_, later.nowPrice_}) {
            // A box from 100 to 116 gives rows 84 to 132, then 82 to 134 with the margin of
            // `rows`. A label present in just one frame adds its own rows alone.
            if (label)
                region += rows(label->box.top() - label->box.height(), label->box.bottom() + label->box.height());
        }
    }
    if (extremes_ != later.extremes_) {
        // A label's glyphs and its line's antialiased ends reach a little
        // past its box.
        constexpr double reach = 3;
        // The lists are compared as a whole, so one moved label repaints the places of all labels,
        // old and new.
        for (const std::vector<ChartPainter::ExtremeLabel> *labels : {&extremes_, &later.extremes_}) {
            for (const ChartPainter::ExtremeLabel &label : *labels) {
                const QRectF line = QRectF(label.line.p1(), label.line.p2()).normalized();
                region += label.box.united(line).adjusted(-reach, -reach, reach, reach).toAlignedRect();
            }
        }
    }
    return ChartFrameChange{columns, region};
}

} // namespace tavrin
