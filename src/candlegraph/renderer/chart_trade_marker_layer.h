#pragma once

#include "candlegraph/chart_trade_markers.h"
#include "candlegraph/renderer/chart_frame_geometry.h"

#include <QFont>
#include <QPointF>

#include <functional>
#include <optional>

class QPainter;

namespace tavrin {

// The trade markers of one frame in view coordinates: where each sits, which
// one a point hits, and their drawing with the reveal animation and the
// hovered marker's detail card.
class ChartTradeMarkerLayer {
public:
    // Hit distances around a marker: the circle's radius, and the badge box's
    // half width and half height.
    static constexpr double kHitRadius = 11;
    static constexpr double kBadgeHitHalfWidth = 11;
    static constexpr double kBadgeHitHalfHeight = 11.5;
    // The badge sits this far below a buy and above a sell.
    static constexpr double kBadgeOffset = 18;

    // mainY maps a price to the main pane's y; the frame must be laid out.
    ChartTradeMarkerLayer(const ChartFrameGeometry &frame, std::function<double(double)> mainY,
                          const ChartTradeMarkers &markers);

    // The candle of a marker (see tradeMarkerIndex).
    std::optional<qint64> indexOf(const ChartTradeMarker &marker) const;
    // The marker's view point on a visible candle: at its price, or on the
    // close line in line mode.
    std::optional<QPointF> offsetOf(const ChartTradeMarker &marker) const;
    // The index of the marker under a point inside the main pane: the
    // smallest distance to its centre or its badge wins, the later marker on
    // a tie.
    std::optional<std::size_t> hitTest(QPointF point) const;

    // Every marker in the main pane at its reveal, then the card of the
    // hovered one (an index).
    void draw(QPainter &canvas, std::optional<std::size_t> hovered, const QFont &baseFont) const;

    // The badge centre of a marker at a point.
    static QPointF badgeCentre(const ChartTradeMarker &marker, QPointF point);

    class BodySprites;

private:
    bool inMainRect(QPointF point) const;
    void drawMarker(QPainter &canvas, const ChartTradeMarker &marker, double reveal, QPointF point,
                    BodySprites &sprites) const;

    const ChartFrameGeometry &frame_;
    std::function<double(double)> mainY_;
    const ChartTradeMarkers &markers_;
};

// easeOutCubic and easeOutBack of the reveal, applied strictly between 0
// and 1 (the ends are the progress itself).
double revealEaseOutCubic(double progress);
double revealEaseOutBack(double progress);

} // namespace tavrin
