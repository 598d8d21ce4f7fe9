/*
 * Turns trade markers into view points and uses the same points for painting and for hit testing,
 * so a marker reacts where it is seen. Painting copies each marker's body from a per-thread cache
 * of ready-made images, faded and scaled while its reveal is below 1, and puts the hovered
 * marker's card on top. Body painting and hit testing both skip a marker whose candle is not
 * visible or whose point is outside the main pane. The layer keeps references to the frame and the
 * markers, so both must outlive it.
 */
#include "candlegraph/renderer/chart_trade_marker_layer.h"

#include "candlegraph/renderer/chart_trade_marker_card.h"
#include "candlegraph/renderer/trade_marker_index.h"
#include "theme/roles/chart_role_colors.h"

#include <QColor>
#include <QEasingCurve>
#include <QImage>
#include <QPaintDevice>
#include <QPainter>
#include <QPen>

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <optional>
#include <tuple>
#include <utility>

namespace tavrin {

namespace {

constexpr quint32 kCoreColor = kChartRoles.markerCore;
// The square a revealing marker is faded in on, centred on its point.
constexpr double kLayerSize = 72;

// An alpha of 0 to 1 on the 0 to 255 scale, halves away from zero.
int alphaOf(double share) { return static_cast<int>(std::lround(share * 255)); }

// The given alpha replaces the one in the colour; it does not multiply it.
QColor withAlpha(quint32 color, int alpha)
{
    QColor c = QColor::fromRgba(color);
    c.setAlpha(std::clamp(alpha, 0, 255));
    return c;
}

double easeOn(const QEasingCurve &curve, double progress)
{
    if (progress <= 0 || progress >= 1)
        return progress;
    return curve.valueForProgress(progress);
}

QEasingCurve bezierCurve(QPointF first, QPointF second)
{
    QEasingCurve curve(QEasingCurve::BezierSpline);
    // The spline starts at (0, 0) by itself, and ending the segment at (1, 1) makes it a complete
    // easing curve.
    curve.addCubicBezierSegment(first, second, QPointF(1, 1));
    return curve;
}

void fillCircle(QPainter &canvas, QPointF centre, double radius, const QColor &color)
{
    canvas.setPen(Qt::NoPen);
    canvas.setBrush(color);
    canvas.drawEllipse(centre, radius, radius);
}

void strokeCircle(QPainter &canvas, QPointF centre, double radius, const QColor &color, double width)
{
    canvas.setPen(QPen(color, width));
    canvas.setBrush(Qt::NoBrush);
    canvas.drawEllipse(centre, radius, radius);
}

// The marker itself at its point: halo, core, ring, dot and the badge.
void drawBody(QPainter &canvas, const ChartTradeMarker &marker, QPointF point, const QFont &badgeFont)
{
    // Painted back to front: the ring, 1.4 wide on radius 6, straddles the core's edge from 5.3 to
    // 6.7. The halo's alpha is 0.1 * 255 = 25.5, rounded to 26.
    fillCircle(canvas, point, 9, withAlpha(marker.color, alphaOf(0.1)));
    fillCircle(canvas, point, 6, QColor::fromRgba(kCoreColor));
    strokeCircle(canvas, point, 6, QColor::fromRgba(marker.color), 1.4);
    fillCircle(canvas, point, 3.5, withAlpha(marker.color, alphaOf(0.55)));
    const QPointF badge = ChartTradeMarkerLayer::badgeCentre(marker, point);
    // The box reaches 18 + 8.5 = 26.5 from the point, within the 36 the sprite has on each side; a
    // larger badge or offset must stay inside that or be cut off.
    const QRectF box(badge.x() - 8, badge.y() - 8.5, 16, 17);
    canvas.setPen(Qt::NoPen);
    canvas.setBrush(QColor::fromRgba(marker.color));
    canvas.drawRoundedRect(box, 4, 4);
    canvas.setFont(badgeFont);
    canvas.setPen(QColor::fromRgba(kChartRoles.markerSign));
    canvas.setLayoutDirection(Qt::LeftToRight);
    // A label that is set but empty still replaces the letter and leaves the badge blank.
    canvas.drawText(box, Qt::AlignCenter | Qt::TextDontClip,
                    marker.label.value_or(marker.isBuy ? QStringLiteral("B") : QStringLiteral("S")));
}

} // namespace

// The bodies of one frame's markers, each look drawn once and then copied
// to every marker that has it: markers repeat a few colours and badges.
class ChartTradeMarkerLayer::BodySprites {
public:
    BodySprites(const QFont &baseFont, double pixelRatio) : base_(baseFont), font_(baseFont), pixelRatio_(pixelRatio)
    {
        // Only font_ is altered. base_ stays as passed in, because kept compares it with the
        // caller's font and would otherwise rebuild the cache on each frame.
        font_.setPixelSize(10);
        font_.setWeight(QFont::Bold);
    }

    // The sprites of this thread for the font and pixel ratio, kept across
    // frames: a chart repaints its markers in every frame of an animation,
    // and drawing each label's body anew took most of their paint. Kept
    // for the thread's life, as fonts may not outlive the application.
    static BodySprites &kept(const QFont &baseFont, double pixelRatio)
    {
        thread_local auto *sprites = new std::optional<BodySprites>;
        // A change of font or pixel ratio drops the whole cache, so two charts on one thread that
        // differ in either rebuild it in turn.
        if (!*sprites || (*sprites)->base_ != baseFont || (*sprites)->pixelRatio_ != pixelRatio)
            sprites->emplace(baseFont, pixelRatio);
        return **sprites;
    }

    // The body of the marker centred at kSpriteCentre.
    const QImage &of(const ChartTradeMarker &marker)
    {
        // The last field keeps a missing label apart from an empty one: both give an empty string
        // here, but the first draws B or S.
        Key key{marker.color, marker.isBuy, marker.label.value_or(QString()), marker.label.has_value()};
        auto it = sprites_.find(key);
        if (it == sprites_.end()) {
            // A run's worth of labels at most: a longer one starts afresh.
            if (sprites_.size() >= kKept)
                sprites_.clear();
            const int side = static_cast<int>(std::ceil(kLayerSize * pixelRatio_));
            QImage sprite(side, side, QImage::Format_ARGB32_Premultiplied);
            // Set before the painter opens, so that drawBody works in the same 72-unit square at
            // any ratio.
            sprite.setDevicePixelRatio(pixelRatio_);
            // A new QImage has uninitialised pixels, and whatever the body leaves bare must let
            // the chart show through.
            sprite.fill(Qt::transparent);
            {
                // The block ends the painter before the sprite is moved into the map.
                QPainter body(&sprite);
                body.setRenderHint(QPainter::Antialiasing);
                body.setRenderHint(QPainter::TextAntialiasing);
                drawBody(body, marker, QPointF(kLayerSize / 2, kLayerSize / 2), font_);
            }
            it = sprites_.emplace(std::move(key), std::move(sprite)).first;
        }
        // The reference holds until the cache is cleared or replaced, so it must be used before
        // the next call.
        return it->second;
    }

private:
    // What decides a body's look besides the font and the ratio. A marker property that drawBody
    // starts to use must be added here and to the ordering below, or markers that differ in it
    // would share one picture.
    struct Key {
        quint32 color;
        bool isBuy;
        QString label;
        bool hasLabel;
        friend auto operator<=>(const Key &a, const Key &b)
        {
            return std::tie(a.color, a.isBuy, a.label, a.hasLabel) <=> std::tie(b.color, b.isBuy, b.label, b.hasLabel);
        }
        friend bool operator==(const Key &, const Key &) = default;
    };

    // At pixel ratio 2 a sprite is 144 x 144 pixels of 4 bytes, about 83 KB, so a full cache takes
    // some 42 MB.
    static constexpr std::size_t kKept = 512;
    QFont base_;
    QFont font_;
    double pixelRatio_;
    std::map<Key, QImage> sprites_;
};

double revealEaseOutCubic(double progress)
{
    static const QEasingCurve curve = bezierCurve({0.215, 0.61}, {0.355, 1.0});
    return easeOn(curve, progress);
}

double revealEaseOutBack(double progress)
{
    // The second control point lies above 1, so the curve overshoots to about 1.09 before it
    // settles.
    static const QEasingCurve curve = bezierCurve({0.175, 0.885}, {0.32, 1.275});
    return easeOn(curve, progress);
}

ChartTradeMarkerLayer::ChartTradeMarkerLayer(const ChartFrameGeometry &frame, std::function<double(double)> mainY,
                                             const ChartTradeMarkers &markers)
    : frame_(frame), mainY_(std::move(mainY)), markers_(markers)
{
}

std::optional<qint64> ChartTradeMarkerLayer::indexOf(const ChartTradeMarker &marker) const
{
    return tradeMarkerIndex(frame_.candles(), {marker.time, marker.price});
}

std::optional<QPointF> ChartTradeMarkerLayer::offsetOf(const ChartTradeMarker &marker) const
{
    const std::optional<qint64> index =
        tradeMarkerIndexWithin(frame_.candles(), {marker.time, marker.price}, frame_.startIndex(), frame_.stopIndex());
    if (!index)
        return std::nullopt;
    // In line mode the marker's own price still helps to find the candle but no longer sets the
    // height.
    const double price = frame_.view().isLine ? frame_.getItem(*index).close : marker.price;
    return QPointF(frame_.toViewX(frame_.getX(*index)), mainY_(price));
}

QPointF ChartTradeMarkerLayer::badgeCentre(const ChartTradeMarker &marker, QPointF point)
{
    // View y grows downward: for a point at y 100, a buy's badge centres on 118 and a sell's on
    // 82.
    return point + QPointF(0, marker.isBuy ? kBadgeOffset : -kBadgeOffset);
}

bool ChartTradeMarkerLayer::inMainRect(QPointF point) const
{
    // The right and bottom edges are outside, unlike with QRectF::contains.
    const QRectF &main = frame_.mainRect();
    return main.left() <= point.x() && point.x() < main.right() && main.top() <= point.y() &&
           point.y() < main.bottom();
}

std::optional<std::size_t> ChartTradeMarkerLayer::hitTest(QPointF point) const
{
    if (!inMainRect(point))
        return std::nullopt;
    const std::span<const ChartTradeMarker> markers = markers_.given();
    std::optional<std::size_t> best;
    double bestScore = std::numeric_limits<double>::infinity();
    // Going from last to first, together with the strict comparison below, is what lets the later
    // marker win a tie.
    for (auto it = markers.rbegin(); it != markers.rend(); ++it) {
        const std::optional<QPointF> at = offsetOf(*it);
        if (!at || !inMainRect(*at))
            continue;
        const QPointF badge = badgeCentre(*it, *at);
        const double centreDistance = std::hypot(point.x() - at->x(), point.y() - at->y());
        const double badgeDistance = std::hypot(point.x() - badge.x(), point.y() - badge.y());
        // For a buy at (100, 100) the badge centre is (100, 118). The point (108, 127) is 28.2
        // from the marker but inside the badge's hit box, x 89 to 111 and y 106.5 to 129.5, so it
        // counts, with a score of 12.04.
        const bool inBadge = at->x() - kBadgeHitHalfWidth <= point.x() && point.x() < at->x() + kBadgeHitHalfWidth &&
                             badge.y() - kBadgeHitHalfHeight <= point.y() &&
                             point.y() < badge.y() + kBadgeHitHalfHeight;
        if (centreDistance > kHitRadius && !inBadge)
            continue;
        const double score = std::min(centreDistance, badgeDistance);
        if (score < bestScore) {
            bestScore = score;
            // Turns the reverse iterator into a forward index: with 5 markers, rbegin gives 5 - 1
            // = 4.
            best = std::size_t(markers.rend() - it) - 1;
        }
    }
    return best;
}

void ChartTradeMarkerLayer::draw(QPainter &canvas, std::optional<std::size_t> hovered, const QFont &baseFont) const
{
    canvas.save();
    canvas.setClipRect(frame_.mainRect(), Qt::IntersectClip);
    canvas.setRenderHint(QPainter::Antialiasing);
    canvas.setRenderHint(QPainter::TextAntialiasing);
    BodySprites &sprites = BodySprites::kept(baseFont, canvas.device() ? canvas.device()->devicePixelRatioF() : 1.0);
    const std::span<const ChartTradeMarker> markers = markers_.given();
    // Later markers paint over earlier ones, matching the tie rule in hitTest.
    for (std::size_t i = 0; i < markers.size(); ++i) {
        const std::optional<QPointF> point = offsetOf(markers[i]);
        if (point && inMainRect(*point))
            drawMarker(canvas, markers[i], markers_.revealAt(i), *point, sprites);
    }
    if (hovered) {
        // The index is used unchecked, so it must belong to the current markers.
        const ChartTradeMarker marker = markers_[*hovered];
        if (const std::optional<QPointF> point = offsetOf(marker)) {
            const std::optional<qint64> index = indexOf(marker);
            const std::optional<double> lineClose =
                frame_.view().isLine ? std::optional<double>(frame_.getItem(*index).close) : std::nullopt;
            drawTradeMarkerCard(canvas, marker, *point, lineClose, baseFont, frame_.mainRect());
        }
    }
    canvas.restore();
}

void ChartTradeMarkerLayer::drawMarker(QPainter &canvas, const ChartTradeMarker &marker, double shownReveal,
                                       QPointF point, BodySprites &sprites) const
{
    const QImage &body = sprites.of(marker);
    const QRectF square(-kLayerSize / 2, -kLayerSize / 2, kLayerSize, kLayerSize);
    // A reveal that is not finite counts as fully shown.
    const double reveal = std::isfinite(shownReveal) ? std::clamp(shownReveal, 0.0, 1.0) : 1.0;
    if (reveal >= 1) {
        canvas.drawImage(square.translated(point), body);
        return;
    }
    // The fade is done after the first 35% of the reveal; at 0.175 it is halfway along its curve.
    const double fade = revealEaseOutCubic(std::clamp(reveal / 0.35, 0.0, 1.0));
    // The ring grows from radius 7 to 30 while it thins out: at reveal 0.35 its alpha is 0.38 *
    // 0.65 * 255, rounded to 63. At reveal 0 the fade is 0, so neither ring nor body is drawn.
    const int ringAlpha = alphaOf(0.38 * (1 - reveal) * fade);
    if (ringAlpha > 0)
        strokeCircle(canvas, point, 7 + 23 * revealEaseOutCubic(reveal), withAlpha(marker.color, ringAlpha), 1.5);
    const int layerAlpha = alphaOf(fade);
    if (layerAlpha <= 0)
        return;
    // The body fades in as one picture, so its overlapping parts do not show
    // through each other, and pops from a little under its size.
    const double scale = 0.92 + 0.08 * revealEaseOutBack(reveal);
    canvas.save();
    canvas.setOpacity(layerAlpha / 255.0);
    canvas.setRenderHint(QPainter::SmoothPixmapTransform);
    // Moving the origin to the point before scaling makes the body grow about its own centre.
    canvas.translate(point);
    canvas.scale(scale, scale);
    canvas.drawImage(square, body);
    canvas.restore();
}

} // namespace tavrin
