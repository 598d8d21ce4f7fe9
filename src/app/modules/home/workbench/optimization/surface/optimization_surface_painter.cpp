/*
 * Draws one metric over two parameters as a lit surface in perspective, with floor, markers,
 * labels, colour scale and tooltip, and finds the point nearest to a position. paint and
 * findPointAt first call prepare, which fills g_ with the value range, scales and angles that
 * project, normalizeValue, mesh and markers read. What does not depend on the view comes from
 * meshCache_, its projected form from projections_. paint then lays one layer over the other.
 * Where part_ is set, just that band of the picture is wanted, and reaches lets the drawing steps
 * skip what lies outside it.
 */
#include "app/modules/home/workbench/optimization/surface/optimization_surface_painter.h"

#include "app/localization/desktop_text/full_desktop_i18n.h"
#include "app/modules/home/workbench/optimization/surface/optimization_surface_dots.h"
#include "app/modules/home/workbench/optimization/surface/optimization_surface_hairlines.h"
#include "app/modules/home/workbench/optimization/surface/optimization_surface_projection.h"
#include "app/modules/home/workbench/optimization/surface/optimization_surface_quads.h"
#include "app/utils/format/decimal_text.h"
#include "app/utils/raster_strokes/raster_thin_lines.h"

#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPaintDevice>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QRadialGradient>
#include <QTextLayout>
#include <QTransform>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <limits>

namespace tavrin {

using namespace Qt::StringLiterals;

namespace {

// Six stops from the lowest height to the highest. surfaceColor and drawColorScale read the same
// table, so the bar and the surface cannot drift apart.
constexpr const std::array<quint32, 6> &kRamp = kOptimizationSurfaceInkRoleColors.ramp;


QColor argb(QRgb value)
{
    return QColor::fromRgba(value);
}

QColor withAlpha(QRgb value, int alpha)
{
    QColor color = argb(value);
    color.setAlpha(alpha);
    return color;
}

QPen pen(const QColor &color, double width)
{
    QPen p(color, width);
    // QPen's default square cap would carry a line half its width past its ends.
    p.setCapStyle(Qt::FlatCap);
    p.setJoinStyle(Qt::MiterJoin);
    return p;
}

double clamp01(double value)
{
    return std::clamp(value, 0.0, 1.0);
}


// Breaks a text into lines no wider than the limit and records what drawing them needs: the lines,
// the widest width and the offset from a line box's top to its baseline.
OptimizationSurfaceWrappedText wrapSurfaceText(const QPainter &canvas, const QFont &font, const QString &text,
                                               double lineHeight, double limit)
{
    OptimizationSurfaceWrappedText wrapped;
    const QFontMetricsF metrics(font, canvas.device());
    // Half of the spare line height goes above the text. With a line height of 12, an ascent of 9
    // and a descent of 2 the baseline sits at 0.5 + 9 = 9.5.
    wrapped.ascentShift = (lineHeight - (metrics.ascent() + metrics.descent())) / 2 + metrics.ascent();
    QTextLayout layout(text, font, canvas.device());
    QTextOption option;
    // Breaks between words where it can, and inside a word that is wider than the limit on its
    // own.
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        // The width decides how much text the line takes, so it must be set before the line's
        // start, length and natural width are read.
        line.setLineWidth(limit);
        wrapped.lines.append(text.mid(line.textStart(), line.textLength()).trimmed());
        wrapped.width = std::max(wrapped.width, std::min(limit, line.naturalTextWidth()));
    }
    layout.endLayout();
    // Keeps a block at least one line high, whatever the layout gives for its text.
    if (wrapped.lines.isEmpty())
        wrapped.lines.append(QString());
    return wrapped;
}

} // namespace

OptimizationSurfacePainter::OptimizationSurfacePainter(OptimizationSurfaceInputs inputs) : in_(std::move(inputs))
{
}

// Results are compared by pointer, so a new set object asks for a repaint even with equal
// contents. A NaN turn, tilt or zoom differs from itself and asks for one each time. A new input
// that changes the picture has to be added here, or the old picture stays on screen.
bool OptimizationSurfacePainter::shouldRepaint(const OptimizationSurfacePainter &previous) const
{
    const OptimizationSurfaceInputs &a = in_;
    const OptimizationSurfaceInputs &b = previous.in_;
    return a.languageCode != b.languageCode || a.scheme != b.scheme || a.results != b.results || a.metric != b.metric ||
           a.selectedPointId != b.selectedPointId || a.hoveredPointId != b.hoveredPointId || a.rotation != b.rotation ||
           a.elevation != b.elevation || a.zoom != b.zoom || a.minimumValue != b.minimumValue ||
           a.maximumValue != b.maximumValue || a.intervalMode != b.intervalMode || a.metricLabel != b.metricLabel;
}

// Fills g_ for one size and the current inputs. Whatever projects or normalises reads g_, so this
// has to run first, and again whenever the size changes.
void OptimizationSurfacePainter::prepare(QSizeF size)
{
    g_.size = size;
    // The range 0 to 1 stays when the set has no tested, finite value and the inputs give no
    // range.
    g_.minimum = 0;
    g_.maximum = 1;
    if (in_.results) {
        // The range of the set's tested values, read in place: a hit test
        // prepares on every pointer move.
        bool any = false;
        for (const OptimizationResultPoint &point : in_.results->points()) {
            const std::optional<double> value = in_.results->valueOf(point, in_.metric);
            if (!point.isTested() || !value || !std::isfinite(*value))
                continue;
            // The first value replaces the default bounds instead of widening them: values 5 and 8
            // give the range 5 to 8, not 0 to 8.
            g_.minimum = any ? std::min(g_.minimum, *value) : *value;
            g_.maximum = any ? std::max(g_.maximum, *value) : *value;
            any = true;
        }
    }
    // A given range wins when both bounds are there, finite and in rising order. Otherwise, as
    // with two equal bounds, the range found in the set stands.
    if (in_.minimumValue && in_.maximumValue && std::isfinite(*in_.minimumValue) && std::isfinite(*in_.maximumValue) &&
        *in_.minimumValue < *in_.maximumValue) {
        g_.minimum = *in_.minimumValue;
        g_.maximum = *in_.maximumValue;
    }
    // Held to at least 1, so that a size smaller than the margins still gives positive scales;
    // findPointAt has no lower limit on the size of its own.
    const double usableWidth = std::max(1.0, size.width() - 82);
    const double usableHeight = std::max(1.0, size.height() - 56);
    g_.centerX = size.width() * 0.5;
    g_.baseY = size.height() * 0.66;
    // The view keeps its turn, tilt and zoom within these bounds; held to
    // them here too, no input can throw the plot's coordinates beyond what
    // the raster engine can fill.
    const double zoom = std::isfinite(in_.zoom) ? std::clamp(in_.zoom, 0.55, 2.4) : 1.0;
    // A finite turn needs no bounds, since sine and cosine repeat. A value that is not finite
    // falls back to the default of the inputs, as it does for the tilt.
    const double rotation = std::isfinite(in_.rotation) ? in_.rotation : OptimizationSurfaceInputs().rotation;
    const double elevation = std::isfinite(in_.elevation) ? std::clamp(in_.elevation, 0.4, 1.15) : OptimizationSurfaceInputs().elevation;
    // A plot of 382 by 256 at zoom 1 has 300 by 200 usable pixels, which gives scales of 102
    // across, 40 in depth and 66 in height.
    g_.horizontalScale = usableWidth * 0.34 * zoom;
    g_.depthScale = usableHeight * 0.2 * zoom;
    g_.heightScale = usableHeight * 0.33 * zoom;
    g_.sinRotation = std::sin(rotation);
    g_.cosRotation = std::cos(rotation);
    g_.sinElevation = std::sin(elevation);
    g_.cosElevation = std::cos(elevation);
}

// Maps a place on the floor and a height, each from 0 to 1, to the canvas. The floor is turned
// about its middle, so (0.5, 0.5, 0) lands on centerX and baseY at any turn and tilt. Greater
// depth means nearer to the viewer: lower on the canvas and larger.
QPointF OptimizationSurfacePainter::project(double x, double y, double height) const
{
    const double a = (x - 0.5) * 2;
    const double b = (y - 0.5) * 2;
    const double depth = a * g_.sinRotation + b * g_.cosRotation;
    // The perspective factor is 1 at depth and height 0. Within the unit floor and height the
    // depth term stays under 1.33 and the height term at 0.6 or less, so the divisor stays above
    // 4.1 and cannot reach zero. Arguments far outside 0 to 1 lose that guarantee.
    const double p = 4.8 / (4.8 - (depth * g_.cosElevation + height * 0.6) * 0.32);
    return {g_.centerX + (a * g_.cosRotation - b * g_.sinRotation) * g_.horizontalScale * p,
            g_.baseY + depth * g_.sinElevation * g_.depthScale * p - height * g_.heightScale * g_.cosElevation * p};
}

// Turns a metric value into a height from 0 to 1 within the prepared range: with 10 to 30, a value
// of 15 stands at 0.25. Values beyond the range are held to its ends.
double OptimizationSurfacePainter::normalizeValue(double value) const
{
    // A NaN has no place in the range: it sits on the floor.
    if (std::isnan(value))
        return 0;
    if (g_.maximum > g_.minimum)
        return clamp01((value - g_.minimum) / (g_.maximum - g_.minimum));
    // A range without width, as when the tested values are all equal, puts the surface at half
    // height and avoids a division by zero.
    return 0.5;
}

// Places by value, not by index, so uneven steps keep their spacing: on 10, 20, 50 the value 20
// stands at 0.25. Values outside the axis go to its edge, and an axis with fewer than two values,
// or with equal ends, uses the middle.
double OptimizationSurfacePainter::axisPosition(const std::vector<double> &values, double value)
{
    if (values.size() < 2 || values.front() == values.back())
        return 0.5;
    const double position = (value - values.front()) / (values.back() - values.front());
    return std::isnan(position) ? 0.5 : clamp01(position);
}

// The floor position at a fraction of the interval after `index`. The caller must keep index + 1
// inside the list.
double OptimizationSurfacePainter::axisCellPosition(const std::vector<double> &values, size_t index, double fraction)
{
    return axisPosition(values, values[index] + (values[index + 1] - values[index]) * fraction);
}

// Picks the axis labels: up to five values are returned as they are, longer lists give five spread
// evenly by index, with both ends among them.
std::vector<double> OptimizationSurfacePainter::axisTicks(const std::vector<double> &values)
{
    if (values.size() <= 5)
        return values;
    std::vector<double> ticks;
    // Eight values give the indices 0, 2, 4, 5 and 7. From six values on, the exact steps are at
    // least 1.25 apart, so no index comes twice.
    for (int k = 0; k <= 4; ++k) {
        // Half an index goes to the larger one.
        const auto index = static_cast<size_t>(std::floor(double(values.size() - 1) * k / 4 + 0.5));
        ticks.push_back(values[index]);
    }
    return ticks;
}

std::pair<size_t, double> OptimizationSurfacePainter::bracket(const std::vector<double> &values, double position)
{
    const size_t n = values.size();
    const double target = values.front() + (values.back() - values.front()) * position;
    size_t k = 0;
    // Stops at the last interval at the latest, so k + 1 is a valid index below. A target exactly
    // on an inner value stays in the interval that ends there, with fraction 1.
    while (k + 2 < n && values[k + 1] < target)
        ++k;
    const double span = values[k + 1] - values[k];
    // Two equal neighbours would divide by zero; they count as the interval's start.
    const double fraction = span == 0 ? 0 : clamp01((target - values[k]) / span);
    return {k, std::isnan(fraction) ? 0 : fraction};
}

// Asks whether a value is there, not whether it is finite. A tested point with a NaN value thus
// counts as measured and stands at height 0, though prepare and cornerHeight pass over it.
bool OptimizationSurfacePainter::measured(const OptimizationResultPoint &point) const
{
    return point.status() == OptimizationPointStatus::tested && !point.metrics().empty() &&
           in_.results->valueOf(point, in_.metric).has_value();
}

// Projects a point to the canvas, on the floor if asked to or if it was not tested. A point
// without a parameter for an axis is placed as if its value were 0. markers() works out the same
// places ahead of time, so the two have to change together.
QPointF OptimizationSurfacePainter::pointPosition(const OptimizationResultPoint &point, bool floor) const
{
    const OptimizationResults &results = *in_.results;
    const double x = axisPosition(results.xAxis().values(), point.parameter(results.xAxis().id()).value_or(0));
    const double y = axisPosition(results.yAxis().values(), point.parameter(results.yAxis().id()).value_or(0));
    double height = 0;
    if (!floor && point.isTested()) {
        if (const std::optional<double> value = results.valueOf(point, in_.metric))
            height = normalizeValue(*value);
    }
    return project(x, y, height);
}

// The normalised height of a grid node, or nothing when no point has exactly this pair of values,
// or when that point is untested or has no finite value. makeMesh draws no cell that touches such
// a node.
std::optional<double> OptimizationSurfacePainter::cornerHeight(size_t xIndex, size_t yIndex) const
{
    const OptimizationResults &results = *in_.results;
    const OptimizationResultPoint *point =
        results.pointAt(results.xAxis().values()[xIndex], results.yAxis().values()[yIndex]);
    if (!point || !point->isTested())
        return std::nullopt;
    const std::optional<double> value = results.valueOf(*point, in_.metric);
    if (!value || !std::isfinite(*value))
        return std::nullopt;
    return normalizeValue(*value);
}

// The surface's height at a floor position, blended from the four nodes around it, first along x
// and then along y. One missing node leaves it without a height. Corners of 0.2 and 0.6 below and
// 0.4 and 0.8 above give 0.4 and 0.6 halfway along x, and 0.5 in the middle.
std::optional<double> OptimizationSurfacePainter::sampleSurface(double u, double v) const
{
    const std::vector<double> &xs = in_.results->xAxis().values();
    const std::vector<double> &ys = in_.results->yAxis().values();
    if (xs.size() < 2 || ys.size() < 2)
        return std::nullopt;
    const auto [k, tx] = bracket(xs, u);
    const auto [m, ty] = bracket(ys, v);
    const std::optional<double> h00 = cornerHeight(k, m);
    const std::optional<double> h10 = cornerHeight(k + 1, m);
    const std::optional<double> h11 = cornerHeight(k + 1, m + 1);
    const std::optional<double> h01 = cornerHeight(k, m + 1);
    if (!h00 || !h10 || !h11 || !h01)
        return std::nullopt;
    const double bottom = *h00 + (*h10 - *h00) * tx;
    const double top = *h01 + (*h11 - *h01) * tx;
    return bottom + (top - bottom) * ty;
}

QColor OptimizationSurfacePainter::surfaceColor(double height)
{
    // Six stops make five intervals: height 0.5 becomes 2.5, halfway between stops 2 and 3. A NaN
    // takes the lowest colour.
    const double t = clamp01(std::isnan(height) ? 0 : height) * 5;
    // Height 1 gives 5, which the clamp turns into interval 4 with fraction 1. Without it the next
    // stop would be read past the end of the ramp.
    const int k = std::clamp(static_cast<int>(std::floor(t)), 0, 4);
    const double f = t - k;
    const QRgb a = kRamp[size_t(k)];
    const QRgb b = kRamp[size_t(k) + 1];
    const auto mix = [f](int from, int to) { return static_cast<int>(std::lround(from + (to - from) * f)); };
    return QColor(mix(qRed(a), qRed(b)), mix(qGreen(a), qGreen(b)), mix(qBlue(a), qBlue(b)), mix(qAlpha(a), qAlpha(b)));
}

QColor OptimizationSurfacePainter::shadeColor(const QColor &color, double brightness)
{
    // Rounding and clamping keep a channel within what QColor accepts when the brightness is above
    // 1. The alpha is not shaded.
    const auto shade = [brightness](int channel) {
        return std::clamp(static_cast<int>(std::lround(channel * brightness)), 0, 255);
    };
    return QColor(shade(color.red()), shade(color.green()), shade(color.blue()), color.alpha());
}

QString OptimizationSurfacePainter::formatMetric(double value) const
{
    switch (in_.metric) {
    case OptimizationMetric::sharpeRatio: return doubleFixedText(value, 2);
    case OptimizationMetric::totalReturn: return (value >= 0 ? u"+"_s : QString()) + doubleFixedText(value, 2) + u'%';
    // The sign of the stored value is dropped and a minus put in front, so 12.5 and -12.5 read the
    // same.
    case OptimizationMetric::maxDrawdown: return u"-"_s + doubleFixedText(std::abs(value), 2) + u'%';
    case OptimizationMetric::winRate: return doubleFixedText(value, 1) + u'%';
    }
    return {};
}

namespace {

int surfaceCanvasDpi(const QPainter &canvas)
{
    // Falls back to 96 when there is no device or it reports no resolution, since fontOf divides
    // by the result.
    const int deviceDpi = canvas.device() ? canvas.device()->logicalDpiY() : 96;
    return deviceDpi > 0 ? deviceDpi : 96;
}

} // namespace

// Keeps a font per size, weight and resolution, so repeated labels reuse one object and its key.
// That key is part of what shownText and wrappedText look up their measures by.
const QFont &OptimizationSurfacePainter::fontOf(const QPainter &canvas, double size, bool bold) const
{
    const int dpi = surfaceCanvasDpi(canvas);
    for (const KeptFont &kept : fonts_) {
        if (kept.size == size && kept.bold == bold && kept.dpi == dpi)
            return kept.font;
    }
    QFont font;
    // Sizes are given in pixels and turned into points for the resolution: 9 pixels at 96 dots per
    // inch are 6.75 points.
    font.setPointSizeF(size * 72.0 / dpi);
    font.setWeight(bold ? QFont::Bold : QFont::Normal);
    // Made for the device, the font finds its face once for every text
    // of a picture rather than for each.
    if (canvas.device())
        font = QFont(font, canvas.device());
    fonts_.push_back({size, bold, dpi, font});
    return fonts_.back().font;
}

QString OptimizationSurfacePainter::translate(const QString &text) const
{
    return desktopTextForLanguage(text, in_.languageCode);
}

// Translates, measures and, if need be, shortens a text. It takes the source text, because the
// translation happens inside when the measure is not kept yet.
OptimizationSurfacePainter::ShownText OptimizationSurfacePainter::shownText(const QPainter &canvas, const QString &source,
                                                                            double size, bool bold, double limit) const
{
    const QFont &font = fontOf(canvas, size, bold);
    // The key holds all that the measure depends on: text, language, font and resolution. The
    // limit is left out, as it changes with the label's place, so shortening comes after the
    // look-up and does not touch the kept measure.
    const OptimizationSurfaceTextMeasure measure = meshCache_->texts().measureFor(
        {source, in_.languageCode, font.key(), surfaceCanvasDpi(canvas)}, [&] {
            const QFontMetricsF metrics(font, canvas.device());
            const QString text = translate(source);
            return OptimizationSurfaceTextMeasure{text, metrics.horizontalAdvance(text), metrics.ascent(), metrics.descent()};
        });
    ShownText shown{font, measure.text, measure.advance, measure.ascent, measure.descent};
    // A text with room to spare stands whole, as eliding would leave it;
    // only one near or past its limit is shaped again.
    if (measure.advance >= limit - 0.5) {
        const QFontMetricsF metrics(font, canvas.device());
        shown.text = metrics.elidedText(measure.text, Qt::ElideRight, limit);
        // The advance must follow the shortened text, or the label's box would claim room it does
        // not use.
        shown.advance = metrics.horizontalAdvance(shown.text);
    }
    return shown;
}

namespace {

// Whether a label's box runs into any of others: labels set edge to edge
// one above the other, as a tick below the floor's height label, stay; side
// by side they need two pixels between them to read as two.
bool overlapsAny(const QRectF &box, const std::vector<QRectF> *others)
{
    const QRectF inner = box.adjusted(-2, 1, 2, -1);
    // A null list means that the label gives way to nothing.
    return others && std::any_of(others->begin(), others->end(), [&](const QRectF &other) { return inner.intersects(other); });
}

} // namespace

// Draws a text with its top left corner at `position`, shortened to end three pixels before the
// right edge. Returns the box it takes, or a null rectangle when it gave way to a label in
// `yieldTo`; callers that collect boxes have to tell the two apart.
QRectF OptimizationSurfacePainter::drawText(QPainter &canvas, const QString &text, QPointF position, const QColor &color,
                                            double size, bool bold, const std::vector<QRectF> *yieldTo) const
{
    const ShownText shown = shownText(canvas, text, size, bold, std::max(1.0, g_.size.width() - position.x() - 3));
    const QRectF box(position, QSizeF(shown.advance, shown.ascent + shown.descent));
    // Decided before the band test, so that the bands of one picture drop the same labels.
    if (overlapsAny(box, yieldTo))
        return {};
    // Its box still counts for the labels after it in a band it misses.
    if (!reachesBox(box))
        return box;
    canvas.setFont(shown.font);
    canvas.setPen(color);
    // QPainter places a text by its baseline, hence the ascent added to the top.
    canvas.drawText(QPointF(position.x(), position.y() + shown.ascent), shown.text);
    return box;
}

// Works as drawText does, with the text centred about position.x at one fixed size and colour. The
// limit is the whole plot's width, so a label near a side is not shortened there.
QRectF OptimizationSurfacePainter::drawCenteredText(QPainter &canvas, const QString &text, QPointF position,
                                                    const std::vector<QRectF> *yieldTo) const
{
    const ShownText shown = shownText(canvas, text, 7, false, std::max(1.0, g_.size.width()));
    const QRectF box(QPointF(position.x() - shown.advance / 2, position.y()),
                     QSizeF(shown.advance, shown.ascent + shown.descent));
    if (overlapsAny(box, yieldTo))
        return {};
    if (!reachesBox(box))
        return box;
    canvas.setFont(shown.font);
    canvas.setPen(argb(colors().muted));
    canvas.drawText(QPointF(box.left(), position.y() + shown.ascent), shown.text);
    return box;
}

bool OptimizationSurfacePainter::reachesBox(const QRectF &box) const
{
    // Room for glyphs that reach past the font's ascent and descent.
    const QRectF room = box.adjusted(-3, -3, 3, 3);
    // Two opposite corners are enough, because reaches forms the bounding box of the points it
    // gets.
    const std::array<QPointF, 2> corners{room.topLeft(), room.bottomRight()};
    return reaches(corners.data(), int(corners.size()));
}

// Tests the bounding box of the points against the band. It may say yes for a shape that just
// misses the band, which costs a clipped drawing call and no wrong pixel. With a band set, `count`
// must be at least 1, since the first point starts the bounds.
bool OptimizationSurfacePainter::reaches(const QPointF *points, int count) const
{
    if (!part_)
        return true;
    double top = points[0].y();
    double bottom = top;
    double left = points[0].x();
    double right = left;
    for (int i = 1; i < count; ++i) {
        top = std::min(top, points[i].y());
        bottom = std::max(bottom, points[i].y());
        left = std::min(left, points[i].x());
        right = std::max(right, points[i].x());
    }
    // A pixel of room for the antialiased edge and the outline.
    return bottom + 2 >= part_->top() && top - 2 <= part_->bottom() && right + 2 >= part_->left() &&
           left - 2 <= part_->right();
}

void OptimizationSurfacePainter::paint(QPainter &canvas, QSizeF size)
{
    if (size.width() < 30 || size.height() < 30 || !in_.results)
        return;
    // Must come before the first drawing step: the mesh is looked up by the range set here, and
    // the labels and shapes are placed with its scales.
    prepare(size);
    canvas.save();
    canvas.setRenderHint(QPainter::Antialiasing);
    canvas.setRenderHint(QPainter::TextAntialiasing);
    // The boxes of the floor's labels travel on to drawAxisLabels, where the axes' names keep out
    // of their way.
    const std::vector<QRectF> floorLabels = drawBase(canvas);
    const std::shared_ptr<const OptimizationSurfaceMesh> surface = mesh();
    // There are no cells when an axis has a single value or when no grid cell has four usable
    // corners. The floor, points and labels are drawn all the same.
    if (!surface->cells.empty()) {
        const std::shared_ptr<const OptimizationSurfaceProjection> projected = projections_->projectionFor(*this, surface);
        drawSurface(canvas, *surface, *projected);
        drawWireframe(canvas, *projected);
    }
    drawPoints(canvas);
    drawAxisLabels(canvas, floorLabels);
    drawColorScale(canvas);
    drawTooltip(canvas);
    canvas.restore();
}

namespace {

// A soft shadow under a shape of these bounds: widening rings of the
// colour, the last one widest and faintest, moved down by `drop`. Each
// ring is the shape moved and grown by a transform, in its own colour.
void drawSoftShadow(const QRectF &bounds, QRgb color, double elevation, double drop,
                    const std::function<void(const QTransform &, const QColor &)> &fillRing)
{
    // Fills of the shape grown about its centre: wide strokes would cost a
    // picture several milliseconds.
    QColor shade = argb(color);
    // The rings are translucent and lie over each other, so the shade deepens towards the middle.
    // An alpha of 90 gives 10 for the three wide rings and 22 for the one at the shape's own size.
    const int alpha = shade.alpha();
    const QPointF centre = bounds.center() + QPointF(0, drop);
    for (int ring = 3; ring >= 0; --ring) {
        // With an elevation of 16 the rings reach 8, 5.3, 2.7 and 0 pixels past the bounds.
        const double grow = elevation * ring / 6.0;
        QTransform spread;
        // QTransform applies the last call to a point first: the shape's centre goes to the
        // origin, the shape grows there, and then it moves to the lowered centre. In another order
        // the scaling would shift it sideways.
        spread.translate(centre.x(), centre.y());
        // The divisor is held to at least 1, for a shape with hardly any width or height.
        spread.scale((bounds.width() + 2 * grow) / std::max(1.0, bounds.width()),
                     (bounds.height() + 2 * grow) / std::max(1.0, bounds.height()));
        spread.translate(-bounds.center().x(), -bounds.center().y());
        shade.setAlpha(ring == 0 ? alpha / 4 : alpha / 9);
        fillRing(spread, shade);
    }
}

void drawSoftShadow(QPainter &canvas, const QPainterPath &path, QRgb color, double elevation, double drop)
{
    drawSoftShadow(path.boundingRect(), color, elevation, drop,
                   [&](const QTransform &spread, const QColor &shade) { canvas.fillPath(spread.map(path), shade); });
}

} // namespace

// Moves a label's box straight up or down so that it clears the edge between two points, to the
// side away from the floor. The x position stays, which drawBase relies on.
QRectF OptimizationSurfacePainter::offEdge(const QRectF &box, QPointF from, QPointF to) const
{
    // The stretch along x that box and edge have in common.
    const double left = std::max(box.left(), std::min(from.x(), to.x()));
    const double right = std::min(box.right(), std::max(from.x(), to.x()));
    // An edge that is nearly upright has no useful height per x, and dividing by its width would
    // overflow; without a common stretch there is nothing to clear.
    if (std::abs(to.x() - from.x()) < 1 || left >= right)
        return box;
    const auto edgeY = [&](double x) { return from.y() + (x - from.x()) * (to.y() - from.y()) / (to.x() - from.x()); };
    // The edge is straight, so its highest and lowest places over the box are at the two ends of
    // the stretch.
    const double highest = std::min(edgeY(left), edgeY(right));
    const double lowest = std::max(edgeY(left), edgeY(right));
    // Clear of the edge already, on either side.
    if (box.bottom() <= highest + 0.5 || box.top() >= lowest - 0.5)
        return box;
    const QPointF centre = project(0.5, 0.5, 0);
    // Smaller y is higher on the canvas. With the floor above an edge that runs from 100 to 104
    // over the box, a box whose top is at 98 moves down by 7, to 105.
    const bool floorAbove = centre.y() < edgeY(centre.x());
    return box.translated(0, floorAbove ? lowest + 1 - box.top() : highest - 1 - box.bottom());
}

// Draws the floor from the bottom up, namely shadow, fill, glow, grid and axes, then the values
// along the three axes. Returns the boxes of the labels that were placed, including those outside
// the band, so that names added later can avoid them.
std::vector<QRectF> OptimizationSurfacePainter::drawBase(QPainter &canvas) const
{
    const QPointF p00 = project(0, 0, 0);
    const QPointF p10 = project(1, 0, 0);
    const QPointF p11 = project(1, 1, 0);
    const QPointF p01 = project(0, 1, 0);
    QPainterPath floor;
    floor.moveTo(p00);
    floor.lineTo(p10);
    floor.lineTo(p11);
    floor.lineTo(p01);
    floor.closeSubpath();
    // The floor's shadow covers a good part of the picture four times
    // over: blended straight into the pixels where they are at hand.
    if (const std::optional<OptimizationSurfacePixels> pixels = OptimizationSurfacePixels::of(canvas)) {
        std::vector<std::array<QPointF, 4>> rings;
        std::vector<QColor> shades;
        // The rings are collected rather than painted one at a time; both lists share one order,
        // so that a ring meets its own shade in the single call below.
        drawSoftShadow(floor.boundingRect(), colors().floorShadow, 16, 4, [&](const QTransform &spread, const QColor &shade) {
            rings.push_back({spread.map(p00), spread.map(p10), spread.map(p11), spread.map(p01)});
            shades.push_back(shade);
        });
        OptimizationSurfaceQuads(*pixels).fillSmoothLayers(rings, shades);
    } else {
        drawSoftShadow(canvas, floor, colors().floorShadow, 16, 4);
    }
    const QRectF bounds = floor.boundingRect();
    QLinearGradient fill(bounds.topLeft(), bounds.bottomRight());
    fill.setColorAt(0, argb(colors().floorTop));
    fill.setColorAt(1, argb(colors().floorBottom));
    canvas.fillPath(floor, fill);

    const QRectF oval(QPointF(g_.centerX - 0.65 * g_.horizontalScale, g_.baseY - g_.heightScale * 0.3 - 0.85 * g_.depthScale),
                      QSizeF(1.3 * g_.horizontalScale, 1.7 * g_.depthScale));
    // The radius is half the oval's shorter side. Beyond it the gradient stays at its last colour,
    // which is fully clear, so the glow fades out before the oval's edge could show.
    QRadialGradient glow(oval.center(), 0.5 * std::min(oval.width(), oval.height()));
    glow.setColorAt(0, argb(colors().glow));
    glow.setColorAt(1, withAlpha(colors().glow, 0));
    canvas.setPen(Qt::NoPen);
    canvas.setBrush(glow);
    canvas.drawEllipse(oval);
    canvas.setBrush(Qt::NoBrush);

    canvas.setPen(pen(argb(colors().gridLine), 0.65));
    // The grid lines stand at eighths of the floor and do not follow the axis values; the ticks
    // further down do.
    for (int k = 0; k <= 8; ++k) {
        const double g = k / 8.0;
        canvas.drawLine(project(g, 0, 0), project(g, 1, 0));
        canvas.drawLine(project(0, g, 0), project(1, g, 0));
    }
    canvas.drawLine(p00, p10);
    canvas.drawLine(p11, p10);
    // The stronger pen marks the three edges that carry labels: the x axis at y = 1, the y axis at
    // x = 0, and the value axis rising from the corner (0, 0).
    canvas.setPen(pen(argb(colors().axisLine), 1.15));
    canvas.drawLine(p01, p11);
    canvas.drawLine(p01, p00);
    canvas.drawLine(p00, project(0, 0, 1));

    std::vector<QRectF> labels;
    if (std::isfinite(g_.minimum) && std::isfinite(g_.maximum)) {
        // Four heights need a line of room each; a short plot labels only
        // its floor and its top, which would otherwise overlap.
        const double step = std::abs(project(0, 0, 1.0 / 3).y() - project(0, 0, 0).y());
        // `step` is the rise of a third of the height in pixels. Below 11 the loop takes k = 0 and
        // 3, else 0, 1, 2 and 3.
        const int every = step < 11 ? 3 : 1;
        for (int k = 0; k <= 3; k += every) {
            const QPointF q = project(0, 0, k / 3.0);
            // These labels are drawn first and give way to nothing, so a tick that would collide
            // with one is the label that drops out.
            labels.push_back(drawText(canvas, formatMetric(g_.minimum + (g_.maximum - g_.minimum) * k / 3),
                                      {q.x() - 35, q.y() - 5}, argb(colors().muted), 8));
        }
    }
    // A tick of an uneven axis can stand a few pixels from the one before
    // or from the floor's height label: it gives way to the labels drawn.
    const auto keep = [&labels](const QRectF &box) {
        // A null box stands for a label that gave way and takes no room.
        if (!box.isNull())
            labels.push_back(box);
    };
    // An axis that stands in for a parameter never varied has no ticks.
    const OptimizationParameterAxis &xAxis = in_.results->xAxis();
    for (const double v : xAxis.isStandIn() ? std::vector<double>{} : axisTicks(xAxis.values())) {
        const QPointF q = project(axisPosition(xAxis.values(), v), 1, 0);
        keep(drawCenteredText(canvas, xAxis.format(v), {q.x(), q.y() + 3}, &labels));
    }
    const OptimizationParameterAxis &yAxis = in_.results->yAxis();
    for (const double v : yAxis.isStandIn() ? std::vector<double>{} : axisTicks(yAxis.values())) {
        const double position = axisPosition(yAxis.values(), v);
        const QPointF q = project(0, position, 0);
        // At the floor's corner the value axis' lowest label stands in the
        // same place: the y label goes below it there.
        const QPointF at(q.x() - 23, q.y() - (position == 0 ? -5 : 4));
        const QString text = yAxis.format(v);
        // Measured with the limit that drawText will work out again. offEdge moves the box up or
        // down alone, so x and with it the limit stay the same, and the box tested here is the box
        // drawn.
        const ShownText shown = shownText(canvas, text, 7, false, std::max(1.0, g_.size.width() - at.x() - 3));
        const QRectF box(at, QSizeF(shown.advance, shown.ascent + shown.descent));
        keep(drawText(canvas, text, offEdge(box, p00, p01).topLeft(), argb(colors().muted), 7, false, &labels));
    }
    return labels;
}

namespace {

// The value at `fraction` of the way from a to b, exactly a or b at the
// ends, where the other may be missing.
std::optional<double> between(const std::optional<double> &a, const std::optional<double> &b, double fraction)
{
    // At the ends the other value is not looked at, so a sample that lies on a node or on a grid
    // line gets its height even when the nodes across from it are missing.
    if (fraction == 0)
        return a;
    if (fraction == 1)
        return b;
    if (!a || !b)
        return std::nullopt;
    return *a + (*b - *a) * fraction;
}

// The interval and the fraction within it of sub-corner `sample` along an
// axis of `nodes` values, two sub-intervals an interval.
std::pair<size_t, double> sampleInterval(size_t sample, size_t nodes)
{
    // Needs at least two nodes. With three, sample 3 is halfway through interval 1. Sample 4 would
    // begin an interval 2 that does not exist, so it becomes the end of interval 1, with fraction
    // 1.
    const size_t interval = std::min(sample / 2, nodes - 2);
    return {interval, double(sample - 2 * interval) / 2};
}

} // namespace

// The key leaves out turn, tilt and zoom, so dragging the view finds the kept mesh again. The
// range comes from g_, so prepare must have run.
std::shared_ptr<const OptimizationSurfaceMesh> OptimizationSurfacePainter::mesh() const
{
    return meshCache_->meshFor({in_.results, in_.metric, g_.minimum, g_.maximum}, [this] { return makeMesh(); });
}

std::shared_ptr<const OptimizationSurfaceProjection> OptimizationSurfacePainter::projection() const
{
    // Without results there is no key to look a mesh up by, so an empty projection is returned
    // rather than null.
    if (!in_.results)
        return std::make_shared<const OptimizationSurfaceProjection>();
    return projections_->projectionFor(*this, mesh());
}

// One marker for each point, in the order of the set. drawPoints and findPointAt pair the two
// lists by index, so no point may be left out here, not even an unmeasured one.
std::shared_ptr<const OptimizationSurfaceMarkers> OptimizationSurfacePainter::markers() const
{
    return meshCache_->markersFor({in_.results, in_.metric, g_.minimum, g_.maximum}, [this] {
        auto markers = std::make_shared<OptimizationSurfaceMarkers>();
        const OptimizationParameterAxis &xAxis = in_.results->xAxis();
        const OptimizationParameterAxis &yAxis = in_.results->yAxis();
        // As pointPosition(point, !measured(point)) places them.
        for (const OptimizationResultPoint &point : in_.results->points()) {
            const std::optional<double> value = in_.results->valueOf(point, in_.metric);
            // The same test as measured(), written out because the value is already at hand.
            const bool onSurface = point.status() == OptimizationPointStatus::tested && !point.metrics().empty() && value;
            markers->push_back({axisPosition(xAxis.values(), point.parameter(xAxis.id()).value_or(0)),
                                axisPosition(yAxis.values(), point.parameter(yAxis.id()).value_or(0)),
                                onSurface ? normalizeValue(*value) : 0, onSurface});
        }
        return markers;
    });
}

// Builds the surface in four steps: node heights, floor positions of the samples, sample heights,
// and the drawn cells with their colours. It runs while the cache holds its lock for meshes, so it
// must not call mesh() itself, which would wait for that lock forever. With fewer than two values
// on an axis the mesh stays empty.
std::shared_ptr<const OptimizationSurfaceMesh> OptimizationSurfacePainter::makeMesh() const
{
    auto mesh = std::make_shared<OptimizationSurfaceMesh>();
    const std::vector<double> &xs = in_.results->xAxis().values();
    const std::vector<double> &ys = in_.results->yAxis().values();
    const size_t nx = xs.size();
    const size_t ny = ys.size();
    if (nx < 2 || ny < 2)
        return mesh;
    mesh->nodeColumns = nx;
    mesh->nodeRows = ny;
    mesh->nodeHeights.resize(nx * ny);
    for (size_t i = 0; i < ny; ++i) {
        for (size_t j = 0; j < nx; ++j)
            mesh->nodeHeights[i * nx + j] = cornerHeight(j, i);
    }

    // Three values make two cells and five samples; neighbouring cells share the samples on their
    // common edge.
    mesh->columns = 2 * (nx - 1) + 1;
    mesh->rows = 2 * (ny - 1) + 1;
    for (size_t c = 0; c < mesh->columns; ++c) {
        const auto [j, fraction] = sampleInterval(c, nx);
        mesh->sampleX.push_back(axisCellPosition(xs, j, fraction));
    }
    for (size_t r = 0; r < mesh->rows; ++r) {
        const auto [i, fraction] = sampleInterval(r, ny);
        mesh->sampleY.push_back(axisCellPosition(ys, i, fraction));
    }
    // A sample keeps its NaN where a node it is blended from is missing, which tells it apart from
    // a true height of 0.
    mesh->sampleHeights.assign(mesh->columns * mesh->rows, std::numeric_limits<double>::quiet_NaN());
    for (size_t r = 0; r < mesh->rows; ++r) {
        const auto [i, ty] = sampleInterval(r, ny);
        for (size_t c = 0; c < mesh->columns; ++c) {
            const auto [j, tx] = sampleInterval(c, nx);
            // Along x on both sides of the cell first, then between the two results along y, the
            // same blend that sampleSurface makes.
            const std::optional<double> lower = between(mesh->nodeHeight(j, i), mesh->nodeHeight(j + 1, i), tx);
            const std::optional<double> upper = between(mesh->nodeHeight(j, i + 1), mesh->nodeHeight(j + 1, i + 1), tx);
            if (const std::optional<double> height = between(lower, upper, ty))
                mesh->sampleHeights[r * mesh->columns + c] = *height;
        }
    }

    mesh->drawn.assign((nx - 1) * (ny - 1), false);
    for (size_t i = 0; i + 1 < ny; ++i) {
        for (size_t j = 0; j + 1 < nx; ++j) {
            const std::optional<double> &a = mesh->nodeHeight(j, i);
            const std::optional<double> &b = mesh->nodeHeight(j + 1, i);
            const std::optional<double> &c = mesh->nodeHeight(j + 1, i + 1);
            const std::optional<double> &d = mesh->nodeHeight(j, i + 1);
            if (!a || !b || !c || !d)
                continue;
            // Cells are numbered with nx - 1 to a row, nodes with nx; mixing up the two strides
            // would mark the wrong cell.
            mesh->drawn[i * (nx - 1) + j] = true;
            OptimizationSurfaceMesh::Cell cell;
            cell.xIndex = j;
            cell.yIndex = i;
            // The middle is taken between floor positions, not indices, so it stays right for
            // cells of uneven width.
            cell.centreX = (axisPosition(xs, xs[j]) + axisPosition(xs, xs[j + 1])) / 2;
            cell.centreY = (axisPosition(ys, ys[i]) + axisPosition(ys, ys[i + 1])) / 2;
            const double hA = *a;
            const double hB = *b;
            const double hC = *c;
            const double hD = *d;
            // Each sub-quad lit by the cell's slope at its middle, in the
            // ramp's colour of its mean height.
            for (size_t r = 0; r < 2; ++r) {
                for (size_t k = 0; k < 2; ++k) {
                    // Row and column count half cells from 0 to 2, so (1, 1) is the middle of the
                    // cell.
                    const auto heightAt = [&](size_t row, size_t column) {
                        const double x = double(column) / 2;
                        const double lower = hA + (hB - hA) * x;
                        const double upper = hD + (hC - hD) * x;
                        return lower + (upper - lower) * (double(row) / 2);
                    };
                    // For a cell that rises from 0 at its first row to 1 at its second, the lower
                    // sub-quads have corners at 0 and 0.5 and take the colour of 0.25, the upper
                    // ones that of 0.75.
                    const double mean = (heightAt(r, k) + heightAt(r, k + 1) + heightAt(r + 1, k + 1) + heightAt(r + 1, k)) / 4;
                    const double ym = (double(r) + 0.5) / 2;
                    const double xm = (double(k) + 0.5) / 2;
                    // The slope along x at the sub-quad's middle, blended from the cell's two
                    // edges in that direction; the next line does so along y. The factor 1.8
                    // steepens both for the lighting alone and leaves the drawn heights as they
                    // are.
                    const double sx = ((hB - hA) * (1 - ym) + (hC - hD) * ym) * 1.8;
                    const double sy = ((hD - hA) * (1 - xm) + (hC - hB) * xm) * 1.8;
                    // The cosine between the surface's normal and a light of nearly unit length,
                    // so slopes that rise towards larger x and y are brighter up to a point. A
                    // flat cell gets 0.77, which makes a brightness of about 0.92. Faces turned
                    // away count as 0 and end at 0.55, not black.
                    const double light = std::max(0.0, (0.42 * sx + 0.48 * sy + 0.77) / std::sqrt(sx * sx + sy * sy + 1));
                    QColor fill = shadeColor(surfaceColor(mean), std::clamp(0.55 + 0.48 * light, 0.48, 1.0));
                    // Replaces the alpha that came from the ramp, so the whole surface is equally
                    // and very slightly translucent.
                    fill.setAlpha(247);
                    cell.fills[r * 2 + k] = QBrush(fill);
                    // Both forms must come from the same colour: drawSurface uses the brush or the
                    // blended value depending on the canvas and the sub-quad, and neighbours would
                    // differ otherwise.
                    cell.premultipliedFills[r * 2 + k] = OptimizationSurfaceQuads::premultiplied(fill);
                }
            }
            mesh->cells.push_back(std::move(cell));
        }
    }
    return mesh;
}

// Paints the cells in the order the projection gives, fills first and then thin lines, cell by
// cell, so that a later cell covers both the fill and the lines of those behind it. The projection
// must have been made from this mesh, because its corners are indexed with the mesh's columns.
void OptimizationSurfacePainter::drawSurface(QPainter &canvas, const OptimizationSurfaceMesh &mesh,
                                             const OptimizationSurfaceProjection &projection) const
{
    const size_t columns = mesh.columns;
    const size_t rows = mesh.rows;
    const std::vector<QPointF> &at = projection.corners;
    // Where the turn of neighbouring sub-quads changes the surface folds
    // away from the viewer, and there, at the surface's rim and round its
    // holes, it shows an outline against what lies behind.
    const size_t quadColumns = columns - 1;
    const size_t quadRows = rows - 1;
    const std::vector<signed char> &turn = projection.turn;
    // Only an outline needs antialiasing: inside the surface a sub-quad's
    // neighbours meet it edge to edge, and filling both without it leaves
    // no seam for the floor to show through. A sub-quad turned the other
    // way than the floor shows its underside, which the fold in front of
    // it covers: the outline is the facing side's.
    const signed char facing = projection.facing;
    const auto outline = [&](size_t row, size_t column) {
        const signed char own = turn[row * quadColumns + column];
        if (own != facing)
            return own == 0;
        // The tests for the rim come first and end the chain there, which keeps the look-ups of
        // the four neighbours inside the grid.
        return column == 0 || column + 1 == quadColumns || row == 0 || row + 1 == quadRows ||
               turn[row * quadColumns + column - 1] != own || turn[row * quadColumns + column + 1] != own ||
               turn[(row - 1) * quadColumns + column] != own || turn[(row + 1) * quadColumns + column] != own;
    };

    OptimizationSurfaceHairlines hairlines(canvas, pen(argb(kOptimizationSurfaceInkRoleColors.surfaceOutline), 0.42));
    std::optional<OptimizationSurfaceQuads> quads;
    // Stays empty when the canvas gives no direct access to its pixels; then the fills below go
    // through the painter.
    if (const std::optional<OptimizationSurfacePixels> pixels = OptimizationSurfacePixels::of(canvas))
        quads.emplace(*pixels);
    // Remembers the current hint, so that the painter's state changes just when an outline begins
    // or ends, not with each sub-quad.
    bool smooth = canvas.testRenderHint(QPainter::Antialiasing);
    const auto antialias = [&](bool on) {
        if (smooth != on)
            canvas.setRenderHint(QPainter::Antialiasing, on);
        smooth = on;
    };
    std::array<QPointF, 9> corner;
    std::array<QLineF, 12> edges;
    QPolygonF quad(4);
    canvas.setPen(Qt::NoPen);
    for (const OptimizationSurfaceProjection::Cell &ordered : projection.cells) {
        // A band passes over the cells beyond its rows at once.
        if (part_ && (ordered.bottom + 2 < part_->top() || ordered.top - 2 > part_->bottom()))
            continue;
        const OptimizationSurfaceMesh::Cell &cell = *ordered.cell;
        const size_t firstRow = 2 * cell.yIndex;
        const size_t firstColumn = 2 * cell.xIndex;
        // The cell's 3 x 3 sub-corners, row by y fraction, column by x.
        for (size_t r = 0; r <= 2; ++r) {
            for (size_t c = 0; c <= 2; ++c)
                corner[r * 3 + c] = at[(firstRow + r) * columns + firstColumn + c];
        }
        // The rows alone were tested above; this test has the real corners and also looks at the
        // sides of the band.
        if (!reaches(corner.data(), 9))
            continue;
        for (size_t r = 0; r < 2; ++r) {
            for (size_t c = 0; c < 2; ++c) {
                // Round the sub-quad in one direction. Taken row by row, the four corners would
                // make a crossed shape.
                quad[0] = corner[r * 3 + c];
                quad[1] = corner[r * 3 + c + 1];
                quad[2] = corner[(r + 1) * 3 + c + 1];
                quad[3] = corner[(r + 1) * 3 + c];
                if (!reaches(quad.constData(), 4))
                    continue;
                const bool edge = outline(firstRow + r, firstColumn + c);
                // A convex sub-quad, nearly every one, is blended straight
                // into the pixels where they are at hand; else it takes the
                // raster engine's path for convex shapes.
                const bool convexQuad = turn[(firstRow + r) * quadColumns + firstColumn + c] != 0;
                // The smooth fill takes the plain colour, as its edge pixels are covered in part,
                // while the inner fill takes the value already made for blending.
                if (quads && convexQuad) {
                    if (edge)
                        quads->fillSmooth(quad.constData(), cell.fills[r * 2 + c].color());
                    else
                        quads->fill(quad.constData(), cell.premultipliedFills[r * 2 + c]);
                    continue;
                }
                canvas.setBrush(cell.fills[r * 2 + c]);
                antialias(edge);
                if (convexQuad)
                    canvas.drawConvexPolygon(quad);
                else
                    canvas.drawPolygon(quad);
            }
        }
        // The sub-quads' outlines after their fills, each shared edge once:
        // one call a cell instead of four keeps a picture in its frame.
        size_t n = 0;
        // Three lines of two pieces in both directions make the twelve edges. For k = 1 and m = 0
        // they are corner 3 to 4 and corner 1 to 4.
        for (size_t k = 0; k <= 2; ++k) {
            for (size_t m = 0; m < 2; ++m) {
                edges[n++] = QLineF(corner[k * 3 + m], corner[k * 3 + m + 1]);
                edges[n++] = QLineF(corner[m * 3 + k], corner[(m + 1) * 3 + k]);
            }
        }
        hairlines.draw(edges.data(), int(edges.size()));
    }
    // The wireframe, points and labels that follow count on the smoothing that paint switched on.
    antialias(true);
    canvas.setBrush(Qt::NoBrush);
}

// Draws the projected sample lines in both directions. Points are gathered into runs, and a run
// ends at a missing sample, at a stretch outside the band and at the end of a line.
void OptimizationSurfacePainter::drawWireframe(QPainter &canvas, const OptimizationSurfaceProjection &projection) const
{
    const size_t columns = projection.wireColumns;
    const size_t rows = projection.wireRows;
    const std::vector<std::optional<QPointF>> &samples = projection.wireframe;
    RasterThinLines lines(canvas, pen(argb(kOptimizationSurfaceInkRoleColors.wireframe), 0.52));
    QPolygonF run;
    const auto flush = [&] {
        // A single point left between two gaps has no stretch to draw and is dropped.
        if (run.size() >= 2)
            lines.drawPolyline(run.constData(), int(run.size()));
        run.clear();
    };
    // A band of the picture gets only the stretches of a line that reach
    // it: the rest, cut off outside the band, would cost the rasteriser
    // its clipping for nothing.
    const auto follow = [&](const std::optional<QPointF> &sample) {
        if (!sample) {
            // Ending the run here keeps the line from bridging a hole in the surface.
            flush();
            return;
        }
        if (!run.isEmpty()) {
            // The stretch is tested, not its end points: one that crosses the band with both ends
            // outside it still has to be drawn. After the flush the sample starts a new run.
            const std::array<QPointF, 2> segment{run.constLast(), *sample};
            if (!reaches(segment.data(), 2))
                flush();
        }
        run.append(*sample);
    };
    for (size_t a = 0; a < columns; ++a) {
        for (size_t b = 0; b < rows; ++b)
            follow(samples[b * columns + a]);
        // Without this the end of one line would be joined to the start of the next.
        flush();
    }
    for (size_t b = 0; b < rows; ++b) {
        for (size_t a = 0; a < columns; ++a)
            follow(samples[b * columns + a]);
        flush();
    }
}

// Draws the markers over the surface: a joining line for a set over one parameter, rings on the
// floor for points without a value, a stem and halo for the selected or hovered point, and plain
// dots for the rest outside interval mode.
void OptimizationSurfacePainter::drawPoints(QPainter &canvas) const
{
    const OptimizationResults &results = *in_.results;
    const auto finite = [](const QPointF &p) { return std::isfinite(p.x()) && std::isfinite(p.y()); };
    // An axis with one value leaves no cell to draw, so a line through the points takes the
    // surface's place.
    if (results.xAxis().values().size() == 1 || results.yAxis().values().size() == 1) {
        // Takes the axis that has more than one value. When both have just one, the y axis is
        // used.
        const QString &varying = results.xAxis().values().size() < 2 ? results.yAxis().id() : results.xAxis().id();
        std::vector<const OptimizationResultPoint *> line;
        for (const OptimizationResultPoint &point : results.points()) {
            const std::optional<double> value = results.valueOf(point, in_.metric);
            if (point.isTested() && value && std::isfinite(*value))
                line.push_back(&point);
        }
        // The points may come in any order, and the line would double back if it followed them.
        // Points with equal values keep their order in the set.
        std::stable_sort(line.begin(), line.end(), [&](const auto *a, const auto *b) {
            return a->parameter(varying).value_or(0) < b->parameter(varying).value_or(0);
        });
        if (line.size() >= 2) {
            QPolygonF polyline;
            for (const OptimizationResultPoint *point : line)
                polyline.append(pointPosition(*point));
            canvas.setPen(pen(withAlpha(colors().accent, 179), 1.5));
            canvas.drawPolyline(polyline);
        }
    }
    // Made for the first plain dot: a set in interval mode has none.
    std::optional<OptimizationSurfaceDots> dots;
    const std::shared_ptr<const OptimizationSurfaceMarkers> kept = markers();
    const std::vector<OptimizationResultPoint> &points = results.points();
    for (size_t i = 0; i < points.size(); ++i) {
        const OptimizationResultPoint &point = points[i];
        // Markers and points share one order, so the index is all that links them.
        const OptimizationSurfaceMarker &marker = (*kept)[i];
        if (!marker.measured) {
            const QPointF at = project(marker.x, marker.y, 0);
            if (!finite(at))
                continue;
            canvas.setBrush(Qt::NoBrush);
            // A tested point without this metric also gets a ring, in the colour of the untested
            // ones.
            canvas.setPen(pen(argb(point.status() == OptimizationPointStatus::invalid ? colors().invalid : colors().untested), 1));
            canvas.drawEllipse(at, 2.5, 2.5);
            continue;
        }
        const QPointF at = project(marker.x, marker.y, marker.height);
        if (!finite(at))
            continue;
        const bool selected = in_.selectedPointId == point.id();
        // Comes before the check of the interval mode, so a selected or hovered point shows there
        // too. Selected wins over hovered and takes the larger sizes.
        if (selected || in_.hoveredPointId == point.id()) {
            canvas.setPen(pen(withAlpha(colors().accent, 140), 1));
            canvas.drawLine(project(marker.x, marker.y, 0), at);
            canvas.setPen(Qt::NoPen);
            canvas.setBrush(withAlpha(colors().accent, 56));
            canvas.drawEllipse(at, selected ? 6.0 : 5.0, selected ? 6.0 : 5.0);
            canvas.setBrush(argb(colors().accent));
            canvas.drawEllipse(at, selected ? 3.5 : 2.7, selected ? 3.5 : 2.7);
        } else if (!in_.intervalMode) {
            const std::array<QPointF, 12> dot = OptimizationSurfaceDots::outline(at);
            // Left out before the stamps are made, so a band that no plain dot reaches does not
            // paint them.
            if (!reaches(dot.data(), int(dot.size())))
                continue;
            if (!dots)
                dots.emplace(canvas, withAlpha(colors().accent, 179));
            dots->draw(canvas, at);
        }
    }
    canvas.setBrush(Qt::NoBrush);
}

// Adds the two axes' names, the metric's label and, outside interval mode, the legend of the two
// ring colours. Names are drawn after the floor's labels and move away from them, not the other
// way round.
void OptimizationSurfacePainter::drawAxisLabels(QPainter &canvas, const std::vector<QRectF> &floorLabels) const
{
    const double w = g_.size.width();
    const double h = g_.size.height();
    // In a short plot the floor's front edge comes down to the axes' names:
    // a name that would run into a label of the floor moves down below it,
    // and gives way when the plot has no room left there.
    std::vector<QRectF> taken = floorLabels;
    const auto name = [&](const OptimizationParameterAxis &axis, QPointF at) {
        // An axis standing in for a parameter never varied has no name.
        if (axis.isStandIn())
            return;
        const ShownText shown = shownText(canvas, axis.label(), 8, false, std::max(1.0, w - at.x() - 3));
        // Moving below one label can run into the next, so the search repeats. Each label can push
        // the name down at most once, which makes their number a sufficient limit.
        for (size_t moves = 0; moves < taken.size(); ++moves) {
            const QRectF box(at, QSizeF(shown.advance, shown.ascent + shown.descent));
            double below = at.y();
            for (const QRectF &other : taken) {
                // A pixel is taken off each side, so boxes that merely touch do not count, and a
                // name moved to a label's bottom is clear of it.
                if (box.adjusted(1, 1, -1, -1).intersects(other))
                    below = std::max(below, other.bottom());
            }
            // Ends when nothing is in the way or when the name would leave the plot. In the second
            // case it stays where it is, and drawText drops it if it still overlaps.
            if (below == at.y() || below + box.height() > h)
                break;
            at.setY(below);
        }
        const QRectF drawn = drawText(canvas, axis.label(), at, argb(colors().muted), 8, false, &taken);
        // The x name's box is kept, so the y name moves away from it as well.
        if (!drawn.isNull())
            taken.push_back(drawn);
    };
    name(in_.results->xAxis(), {0.42 * w, h - 15});
    name(in_.results->yAxis(), {0.7 * w, h - 27});
    drawText(canvas, in_.metricLabel, {6, 9}, argb(colors().bright), 9, true);
    if (!in_.intervalMode) {
        drawText(canvas, u"未测试"_s, {8, 26}, argb(colors().untested), 8);
        drawText(canvas, u"无效组合"_s, {8, 39}, argb(colors().invalid), 8);
    }
}

void OptimizationSurfacePainter::drawColorScale(QPainter &canvas) const
{
    const double w = g_.size.width();
    // A narrow plot leaves the scale out, together with its two labels.
    if (w < 170)
        return;
    const double top = 0.2 * g_.size.height();
    const double bottom = top + 0.4 * g_.size.height();
    const QRectF bar(QPointF(w - 14, top), QPointF(w - 7, bottom));
    QLinearGradient ramp(bar.topLeft(), bar.bottomLeft());
    // The gradient runs downwards while the ramp runs from low to high, so the stops are read
    // backwards: offset 0 at the top takes the last stop, the colour of the maximum.
    for (size_t k = 0; k < kRamp.size(); ++k)
        ramp.setColorAt(double(k) / double(kRamp.size() - 1), argb(kRamp[kRamp.size() - 1 - k]));
    canvas.setPen(Qt::NoPen);
    canvas.setBrush(ramp);
    canvas.drawRoundedRect(bar, 2, 2);
    canvas.setBrush(Qt::NoBrush);
    drawText(canvas, formatMetric(g_.maximum), {w - 47, top - 1}, argb(colors().muted), 7);
    drawText(canvas, formatMetric(g_.minimum), {w - 47, bottom - 7}, argb(colors().muted), 7);
}

// A text laid out within a width limit, lines one line height apart; the
// baseline of each line sits in the middle of its line box.
struct OptimizationSurfacePainter::TextBlock {
    QFont font;
    OptimizationSurfaceWrappedText wrapped;
    double lineHeight = 0;

    double height() const { return lineHeight * wrapped.lines.size(); }
    double width() const { return wrapped.width; }

    void draw(QPainter &canvas, QPointF topLeft, const QColor &color) const
    {
        canvas.setFont(font);
        canvas.setPen(color);
        for (qsizetype i = 0; i < wrapped.lines.size(); ++i)
            canvas.drawText(QPointF(topLeft.x(), topLeft.y() + lineHeight * i + wrapped.ascentShift), wrapped.lines[i]);
    }
};

// Wraps a text for the tooltip. Unlike shownText it does not translate, so the caller hands over a
// text already in the shown language.
OptimizationSurfacePainter::TextBlock OptimizationSurfacePainter::wrappedText(const QPainter &canvas, const QString &text,
                                                                              double size, bool bold, double lineFactor,
                                                                              double limit) const
{
    TextBlock block;
    block.font = fontOf(canvas, size, bold);
    block.lineHeight = size * lineFactor;
    // The text comes translated: its language is in it.
    const OptimizationSurfaceTextMeasures::Key key{text, QString(), block.font.key(), surfaceCanvasDpi(canvas)};
    // The limit and the line height are part of the key, since the breaks depend on one and the
    // baseline's offset on the other.
    block.wrapped = meshCache_->texts().wrappedFor(
        {key, limit, block.lineHeight}, [&] { return wrapSurfaceText(canvas, block.font, text, block.lineHeight, limit); });
    return block;
}

// The tooltip measured in full before anything is drawn. tooltipCard and drawTooltip both take it
// from layoutTooltip, so the rectangle reported is the one painted.
struct OptimizationSurfacePainter::TooltipLayout {
    TextBlock title;
    std::vector<TextBlock> lines;
    QRectF card;
};

const OptimizationResultPoint *OptimizationSurfacePainter::tooltipSubject() const
{
    // The hovered point comes before the selected one. A hovered id that is not in the set shows
    // no tooltip and does not fall back to the selection.
    const std::optional<QString> &subjectId = in_.hoveredPointId ? in_.hoveredPointId : in_.selectedPointId;
    if (!subjectId || !in_.results)
        return nullptr;
    for (const OptimizationResultPoint &point : in_.results->points()) {
        if (point.id() == *subjectId)
            return &point;
    }
    return nullptr;
}

QString OptimizationSurfacePainter::tooltipTitle(const OptimizationResultPoint &point) const
{
    return in_.intervalMode ? u"已确认权益区间"_s : point.isTested() ? u"已测试参数组合"_s : u"参数组合状态"_s;
}

// The lines from top to bottom. Their order matters beyond reading, because drawTooltip highlights
// whichever line comes last.
QStringList OptimizationSurfacePainter::tooltipLines(const OptimizationResultPoint &point) const
{
    const OptimizationResults &results = *in_.results;
    QStringList lines;
    for (const OptimizationParameterAxis *axis : {&results.xAxis(), &results.yAxis()}) {
        if (axis->isStandIn())
            continue;
        const QString name = in_.intervalMode ? translate(axis->label()) : axis->id();
        lines.append(name + u": "_s + axis->format(point.parameter(axis->id()).value_or(0)));
    }
    if (in_.intervalMode && point.reason())
        lines.append(*point.reason());
    // Tested first, so a point with a value shows it. The last branch is left for tested points
    // that lack this metric.
    if (measured(point)) {
        // The value may be taken without a check because measured() has just confirmed that it is
        // there.
        lines.append(translate(in_.metricLabel) + u": "_s + formatMetric(*results.valueOf(point, in_.metric)));
    } else if (point.status() == OptimizationPointStatus::invalid) {
        lines.append(point.reason().value_or(u"无效组合"_s));
    } else if (point.status() == OptimizationPointStatus::untested) {
        lines.append(u"尚未测试"_s);
    } else {
        // Label and notice are translated apart: the catalogue holds each,
        // not every joined line.
        lines.append(translate(in_.metricLabel) + u": "_s + translate(u"当前结果未提供"_s));
        if (point.reason())
            lines.append(*point.reason());
    }
    return lines;
}

// Wraps the title and lines, sizes the card to the widest of them and places it beside the point.
// It uses g_ for the size and the point's place, so prepare must have run; the canvas serves for
// measuring alone.
OptimizationSurfacePainter::TooltipLayout OptimizationSurfacePainter::layoutTooltip(const QPainter &canvas,
                                                                                   const OptimizationResultPoint &point) const
{
    const double w = g_.size.width();
    const double h = g_.size.height();
    TooltipLayout layout;
    // At most 210 pixels wide, less in a narrow plot, and at least 1, so that the wrapping has a
    // positive width to work with.
    layout.title = wrappedText(canvas, translate(tooltipTitle(point)), 9, true, 1.2, std::max(1.0, std::min(210.0, w - 34)));
    double widest = layout.title.width();
    double linesHeight = 0;
    for (const QString &line : tooltipLines(point)) {
        layout.lines.push_back(wrappedText(canvas, translate(line), 8.5, false, 1.25, std::max(1.0, std::min(210.0, w - 18))));
        widest = std::max(widest, layout.lines.back().width());
        linesHeight += layout.lines.back().height();
    }
    const double width = widest + 24;
    // A title of one line at 10.8 and two lines at 10.625 make a card 10.8 + 22 + 21.25 = 54.05
    // pixels high.
    const double height = layout.title.height() + 22 + linesHeight;
    const QPointF p = pointPosition(point);
    // To the right of the point, or to its left when the right edge is too near: in a plot 300
    // wide, a card of 120 for a point at 200 would end at 330, so it starts at 70.
    double left = p.x() + 10 + width > w ? p.x() - width - 10 : p.x() + 10;
    // A NaN would pass through the clamp, so it is replaced first. The upper bound is held to at
    // least 4, because std::clamp needs its bounds in order even when the card is wider than the
    // plot.
    left = std::clamp(std::isfinite(left) ? left : 4.0, 4.0, std::max(4.0, w - width - 4));
    double top = p.y() - height / 2;
    top = std::clamp(std::isfinite(top) ? top : 4.0, 4.0, std::max(4.0, h - height - 4));
    layout.card = QRectF(left, top, width, height);
    return layout;
}

QRectF OptimizationSurfacePainter::tooltipCard(const QPainter &canvas, const OptimizationResultPoint &point) const
{
    return layoutTooltip(canvas, point).card;
}

void OptimizationSurfacePainter::drawTooltip(QPainter &canvas) const
{
    const OptimizationResultPoint *point = tooltipSubject();
    if (!point)
        return;
    const TooltipLayout layout = layoutTooltip(canvas, *point);
    // The card with its shadow, grown and moved down.
    if (!reachesBox(layout.card.adjusted(-10, -10, 10, 14)))
        return;
    const double left = layout.card.left();
    const double top = layout.card.top();
    QPainterPath card;
    card.addRoundedRect(layout.card, 6, 6);
    // The widest ring reaches 4 pixels past the card, and the drop of 4 makes that 8 at the
    // bottom. Both lie within the margins tested above; a larger shadow needs larger margins
    // there, or a band would cut it off.
    drawSoftShadow(canvas, card, colors().cardShadow, 8, 4);
    QLinearGradient fill(layout.card.topLeft(), layout.card.bottomRight());
    fill.setColorAt(0, argb(colors().cardTop));
    fill.setColorAt(1, argb(colors().cardBottom));
    canvas.fillPath(card, fill);
    canvas.strokePath(card, pen(argb(colors().cardBorder), 0.7));
    canvas.setPen(Qt::NoPen);
    canvas.setBrush(argb(colors().cardDot));
    canvas.drawEllipse(QPointF(left + 10, top + 10), 2.4, 2.4);
    canvas.setBrush(Qt::NoBrush);
    layout.title.draw(canvas, {left + 17, top + 5}, argb(colors().bright));
    canvas.setPen(pen(argb(colors().cardDivider), 0.6));
    canvas.drawLine(QPointF(left + 8, top + 19), QPointF(layout.card.right() - 8, top + 19));
    double y = top + 23;
    for (size_t i = 0; i < layout.lines.size(); ++i) {
        // The last line, such as the metric's value or a closing reason, gets the highlight
        // colour.
        layout.lines[i].draw(canvas, {left + 8, y}, argb(i + 1 == layout.lines.size() ? colors().highlight : colors().bright));
        y += layout.lines[i].height();
    }
}

// Returns the point whose marker is nearest to the position and closer than maxDistance, or null.
// It calls prepare, so g_ holds this size afterwards. The pointer leads into the set kept in the
// inputs and is valid as long as that set is.
const OptimizationResultPoint *OptimizationSurfacePainter::findPointAt(QPointF position, QSizeF size, double maxDistance)
{
    if (!in_.results)
        return nullptr;
    prepare(size);
    const OptimizationResultPoint *found = nullptr;
    // Squared distances keep the same order without a root per marker.
    double best = maxDistance * maxDistance;
    const std::shared_ptr<const OptimizationSurfaceMarkers> kept = markers();
    const std::vector<OptimizationResultPoint> &points = in_.results->points();
    for (size_t i = 0; i < points.size(); ++i) {
        const OptimizationSurfaceMarker &marker = (*kept)[i];
        // An unmeasured point has height 0 and is found where its ring is drawn. Points whose dots
        // the interval mode hides can still be found.
        const QPointF at = project(marker.x, marker.y, marker.height);
        const OptimizationResultPoint &point = points[i];
        const double dx = at.x() - position.x();
        const double dy = at.y() - position.y();
        const double distance = dx * dx + dy * dy;
        // Strictly smaller, so of two equally near points the earlier one wins, and with a
        // maxDistance of 10 a marker 6 across and 8 down is just out of reach. A NaN distance
        // fails the test, which leaves out markers without a finite place.
        if (distance < best) {
            best = distance;
            found = &point;
        }
    }
    // Squaring hides the sign of a negative maxDistance, so the test here makes sure that such a
    // call finds nothing.
    return maxDistance > 0 ? found : nullptr;
}

} // namespace tavrin
