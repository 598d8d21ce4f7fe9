// The trade-marker and drawing queries of the painter: what the chart view
// asks of the last painted frame.
#include "candlegraph/renderer/chart_painter.h"

#include <algorithm>
#include <cmath>

namespace tavrin {

// The lambda keeps a pointer to this painter, so the layer, like the one from markerLayerOf(), is
// to be used only while the painter lives.
ChartDrawingLayer ChartPainter::drawingLayerOf() const
{
    return ChartDrawingLayer(frame(), [this](double price) { return getMainY(price); });
}

ChartTradeMarkerLayer ChartPainter::markerLayerOf() const
{
    return ChartTradeMarkerLayer(frame(), [this](double price) { return getMainY(price); }, tradeMarkers_);
}

// Needs no painted series, unlike the offsets below: there is one entry per marker, in the order
// of given().
std::vector<TradeMarkerPrice> ChartPainter::tradeMarkerPrices() const
{
    std::vector<TradeMarkerPrice> prices;
    prices.reserve(tradeMarkers_.size());
    for (const ChartTradeMarker &marker : tradeMarkers_.given())
        prices.push_back({marker.time, marker.price});
    return prices;
}

std::optional<ChartDrawAnchor> ChartPainter::createDrawAnchor(QPointF position) const
{
    // NaN passes through std::clamp unchanged, so a position that is not finite has to be turned
    // away before the clamps.
    if (!hasPaintedSeries() || !std::isfinite(position.x()) || !std::isfinite(position.y()))
        return std::nullopt;
    const ChartFrameGeometry &geometry = frame();
    const QRectF &main = geometry.mainRect();
    const double x = std::clamp(position.x(), 0.0, geometry.width());
    // std::clamp needs its lower bound first, and min and max order the edges even if the rect has
    // a negative height. A pointer outside the pane is anchored at the nearest edge.
    const double y = std::clamp(position.y(), std::min(main.top(), main.bottom()), std::max(main.top(), main.bottom()));
    const qint64 index = geometry.calculateSelectedX(x);
    // The time snaps to the selected item, while the price comes from y itself and not from that
    // item.
    return ChartDrawAnchor{geometry.getItem(index).time, mMainRenderer_->getValue(y)};
}

std::optional<QPointF> ChartPainter::tradeMarkerOffset(const ChartTradeMarker &marker) const
{
    if (!hasPaintedSeries())
        return std::nullopt;
    return markerLayerOf().offsetOf(marker);
}

std::vector<std::optional<QPointF>> ChartPainter::tradeMarkerOffsets() const
{
    std::vector<std::optional<QPointF>> offsets;
    // The result is either empty or has one entry per marker, at the same index as in
    // tradeMarkerPrices(). A caller pairing the two lists must check for the empty case.
    if (tradeMarkers_.empty() || !hasPaintedSeries())
        return offsets;
    const ChartTradeMarkerLayer layer = markerLayerOf();
    offsets.reserve(tradeMarkers_.size());
    for (const ChartTradeMarker &marker : tradeMarkers_.given())
        offsets.push_back(layer.offsetOf(marker));
    return offsets;
}

std::optional<ChartTradeMarker> ChartPainter::hitTestTradeMarker(QPointF point) const
{
    if (!hasPaintedSeries())
        return std::nullopt;
    const ChartTradeMarkerLayer layer = markerLayerOf();
    // The hit is an index into tradeMarkers_; the marker is returned by value.
    if (const std::optional<std::size_t> hit = layer.hitTest(point))
        return tradeMarkers_[*hit];
    return std::nullopt;
}

std::optional<ChartTradeMarker> ChartPainter::hoveredTradeMarker() const
{
    if (!hoverPosition_)
        return std::nullopt;
    return hitTestTradeMarker(*hoverPosition_);
}

} // namespace tavrin
