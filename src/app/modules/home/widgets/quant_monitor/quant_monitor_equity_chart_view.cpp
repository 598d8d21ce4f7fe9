#include "app/modules/home/widgets/quant_monitor/quant_monitor_equity_chart_view.h"

#include "app/localization/desktop_text/full_desktop_i18n.h"
#include "app/localization/translation_locale.h"
#include "app/modules/home/widgets/quant_monitor/quant_monitor_equity_texts.h"
#include "app/widgets/desktop_kit/full_desktop_palette.h"
#include "candlegraph/renderer/flattened_stroke.h"
#include "candlegraph/renderer/row_bands.h"

#include <QHelpEvent>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <QStaticText>
#include <QToolTip>

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace tavrin {

namespace {

constexpr qreal kTopPad = 6;
constexpr qreal kRightPad = 8;
constexpr qreal kNearEnough = 24;

// How far a line or label of the ground may lie from where a frame of
// motion places it for the kept ground to stand for it: far below what
// the raster engine tells apart, as far as the ranges' rounding moves it.
constexpr qreal kGroundRounding = 1e-6;

// Laid-out labels kept: a few axis values and clock times a frame, and
// the ranges they come from move back and forth in a live run.
constexpr qsizetype kEquityLabelsKept = 256;

// The spans of the area's fill drawn at once: under what the raster
// engine shares out among its threads (a plain fill of 88 rows already
// went there), and the least device rows of a band.
constexpr qsizetype kEquityFillSpans = 48;
constexpr qsizetype kEquityFillLeastRows = 16;

} // namespace

namespace {

void forEachEquityRowBand(QPainter &painter, const QRect &reach, qsizetype lineRuns,
                          const std::function<void(const QRect &)> &paint)
{
    // Qt's raster engine hands a fill of about a hundred spans or more to
    // its thread pool and waits for it, which on a busy machine costs a
    // frame several times the drawing itself (up to 11 ms for the area
    // under six spots). A sharp fill has a span for each piece of a row:
    // the pieces the line's runs leave, cut again by the region painted,
    // so the more pieces a row can have, the fewer rows a band holds. A
    // line that turns very often would need bands too thin to pay; it
    // keeps bands of the least height. The bands' edges are whole rows, so
    // every pixel takes the colour it takes drawn at once.
    const QPaintEngine *engine = painter.paintEngine();
    const qsizetype painted = engine ? std::max(1, engine->systemClip().rectCount()) : 1;
    const qsizetype clipPieces = painter.hasClipping() ? std::max(1, painter.clipRegion().rectCount()) : 1;
    const qsizetype rowPieces = std::max<qsizetype>(1, lineRuns) + painted + clipPieces - 2;
    const int deviceRows = int(std::clamp<qsizetype>(kEquityFillSpans / rowPieces, kEquityFillLeastRows, kEquityFillSpans));
    const qreal ratio = painter.device() ? std::max<qreal>(1, painter.device()->devicePixelRatioF()) : 1;
    const int band = std::max(1, int(std::floor(deviceRows / ratio)));
    painter.save();
    const bool clipped = painter.hasClipping();
    const QRegion clip = painter.clipRegion();
    forEachRowBand(reach, band, [&](const QRect &part) {
        if (clipped)
            painter.setClipRegion(clip.intersected(part));
        else
            painter.setClipRect(part);
        paint(part);
    });
    painter.restore();
}

// Which side of the rows from `top` to `bottom` a spot lies on: -1 above
// them, 1 below, 0 within a row of them. A row is filled where the middle
// of its pixels lies inside the area; the row to spare keeps that true at
// any pixel ratio.
int equitySideOfRows(const QPointF &spot, qreal top, qreal bottom)
{
    if (spot.y() < top - 1)
        return -1;
    if (spot.y() > bottom + 1)
        return 1;
    return 0;
}

} // namespace

void paintEquityInRowBands(QPainter &painter, const QRect &reach, qsizetype lineRuns,
                           const std::function<void()> &paint)
{
    forEachEquityRowBand(painter, reach, lineRuns, [&](const QRect &) { paint(); });
}

void fillEquityAreaInRowBands(QPainter &painter, const QRect &reach, const QList<QPointF> &spots, qreal bottom,
                              const QBrush &brush)
{
    if (spots.size() < 2)
        return;
    forEachEquityRowBand(painter, reach, equityLineRuns(spots), [&](const QRect &band) {
        const qreal top = band.top();
        const qreal end = band.top() + band.height();
        QPainterPath area;
        area.reserve(64);
        area.moveTo(spots.first());
        int before = equitySideOfRows(spots.first(), top, end);
        for (qsizetype i = 1; i < spots.size(); ++i) {
            const int side = equitySideOfRows(spots[i], top, end);
            // Kept: a spot within the rows, and the ends of each run on one
            // side of them.
            const bool last = i + 1 == spots.size();
            if (side == 0 || side != before || last || equitySideOfRows(spots[i + 1], top, end) != side)
                area.lineTo(spots[i]);
            before = side;
        }
        area.lineTo(spots.last().x(), bottom);
        area.lineTo(spots.first().x(), bottom);
        area.closeSubpath();
        painter.fillPath(area, brush);
    });
}

qsizetype equityLineRuns(const QList<QPointF> &spots)
{
    qsizetype runs = 1;
    int heading = 0;
    for (qsizetype i = 1; i < spots.size(); ++i) {
        const qreal rise = spots[i].y() - spots[i - 1].y();
        const int now = rise > 0 ? 1 : rise < 0 ? -1 : 0;
        if (now != 0 && heading != 0 && now != heading)
            ++runs;
        if (now != 0)
            heading = now;
    }
    return runs;
}

QuantMonitorEquityChartView::QuantMonitorEquityChartView(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("monitor-equity-chart"));
    setMouseTracking(true);
    setMinimumHeight(60);
    declareOpaqueness();
    motion_.onStep([this](double t) {
        drawn_ = QuantMonitorEquityChart::between(from_, chart_, t);
        update();
    });
}

void QuantMonitorEquityChartView::setChart(QuantMonitorEquityChart chart, QuantEquityMetric metric,
                                           std::function<QString()> accountLabel)
{
    const bool moves = metric == metric_ && !drawn_.empty() && !chart.empty();
    from_ = moves ? drawn_ : QuantMonitorEquityChart();
    chart_ = std::move(chart);
    metric_ = metric;
    accountLabel_ = std::move(accountLabel);
    // A change in motion shows nothing new until its first step, on the
    // next display frame (which paints it): painted now, the same picture
    // would be painted twice.
    if (moves) {
        motion_.start(0, 1);
        return;
    }
    motion_.standAt(1);
    drawn_ = chart_;
    update();
}

QRectF QuantMonitorEquityChartView::plotArea(const QuantMonitorEquityChart &chart) const
{
    return QRectF(chart.leftReserve, kTopPad, std::max<qreal>(1, width() - chart.leftReserve - kRightPad),
                  std::max<qreal>(1, height() - kTopPad - chart.bottomReserve));
}

QPointF QuantMonitorEquityChartView::place(const QuantMonitorEquityChart &chart, const QPointF &spot, const QRectF &area)
{
    const double spanY = chart.maxY - chart.minY;
    const double fx = chart.maxX > 0 ? spot.x() / chart.maxX : 0;
    const double fy = spanY > 0 ? (spot.y() - chart.minY) / spanY : 0.5;
    return {area.left() + fx * area.width(), area.bottom() - fy * area.height()};
}

namespace {

// Places drawn for `theirs` show `mine`: at rest the same to the bit; in
// motion, moved only by rounding.
template <std::size_t n>
bool samePlaces(const std::array<qreal, n> &mine, const std::array<qreal, n> &theirs, bool inMotion)
{
    if (!inMotion)
        return mine == theirs;
    return std::equal(mine.begin(), mine.end(), theirs.begin(),
                      [](qreal a, qreal b) { return std::abs(a - b) < kGroundRounding; });
}

} // namespace

bool QuantMonitorEquityChartView::GroundKey::shows(const GroundKey &other, bool inMotion) const
{
    return showsGrid(other, inMotion) && muted == other.muted && fontKey == other.fontKey &&
           language == other.language && values == other.values && times == other.times &&
           samePlaces(timeAnchors, other.timeAnchors, inMotion);
}

bool QuantMonitorEquityChartView::GroundKey::showsGrid(const GroundKey &other, bool inMotion) const
{
    return size == other.size && ratio == other.ratio && panel == other.panel && line == other.line &&
           leftReserve == other.leftReserve && bottomReserve == other.bottomReserve &&
           samePlaces(rows, other.rows, inMotion) && samePlaces(columns, other.columns, inMotion);
}

QuantMonitorEquityChartView::GroundKey QuantMonitorEquityChartView::groundKeyOf(const QFont &labelFont) const
{
    GroundKey key;
    key.size = size();
    key.ratio = devicePixelRatioF();
    key.panel = FullDesktopPalette::panel(this).rgba();
    key.line = FullDesktopPalette::line(this).rgba();
    key.muted = FullDesktopPalette::muted(this).rgba();
    key.fontKey = labelFont.key();
    key.language = TranslationLocale::languageCode();
    key.leftReserve = drawn_.leftReserve;
    key.bottomReserve = drawn_.bottomReserve;
    const QRectF area = plotArea(drawn_);
    for (std::size_t i = 0; i < key.values.size(); ++i) {
        const double y = drawn_.minY + drawn_.horizontalInterval * double(i);
        key.values[i] = QuantMonitorEquityTexts::axisValue(y, metric_);
        key.rows[i] = place(drawn_, {0, y}, area).y();
        key.columns[i] = place(drawn_, {drawn_.verticalInterval * double(i), drawn_.minY}, area).x();
    }
    for (std::size_t i = 0; i < key.times.size(); ++i) {
        const double x = drawn_.bottomLabelInterval * double(i);
        // A moving chart's labels read the same seconds frame after frame:
        // each second is put in local time once.
        key.times[i] = clockTexts_.of(drawn_.msAt(x), QuantMonitorEquityTexts::clockTokens());
        key.timeAnchors[i] = place(drawn_, {x, drawn_.minY}, area).x();
    }
    return key;
}

void QuantMonitorEquityChartView::drawGrid(QPainter &painter, const QRectF &area, const GroundKey &key) const
{
    const QColor line = QColor::fromRgba(key.line);
    painter.setPen(QPen(line, 0.7));
    for (const qreal y : key.rows)
        painter.drawLine(QPointF(area.left(), y), QPointF(area.right(), y));
    painter.setPen(QPen(line, 0.5));
    for (const qreal x : key.columns)
        painter.drawLine(QPointF(x, area.top()), QPointF(x, area.bottom()));
}

void QuantMonitorEquityChartView::drawLabels(QPainter &painter, const QRectF &area, const GroundKey &key) const
{
    // The labels stand in the reserves beside and below the plot, on the
    // panel's colour alone: no line of the grid runs under them.
    painter.setPen(QColor::fromRgba(key.muted));
    for (std::size_t i = 0; i < key.rows.size(); ++i) {
        const QStaticText &value = laidOutLabel(key.values[i], painter.font());
        const QSizeF box = value.size();
        painter.drawStaticText(QPointF(key.leftReserve - 4 - box.width(), key.rows[i] - box.height() / 2), value);
    }
    QList<QuantMonitorEquityChart::TimeLabel> labels;
    const std::size_t last = key.times.size() - 1;
    for (std::size_t i = 0; i <= last; ++i) {
        const QString &text = key.times[i];
        const qreal width = laidOutLabel(text, painter.font()).size().width();
        const qreal at = key.timeAnchors[i];
        const qreal left = i == 0 ? at : i == last ? at - width : at - width / 2;
        labels.append({text, left, left + width});
    }
    for (const qsizetype i : QuantMonitorEquityChart::drawnTimeLabels(labels, area.left())) {
        const QuantMonitorEquityChart::TimeLabel &label = labels[i];
        painter.drawStaticText(QPointF(label.left, area.bottom() + 3), laidOutLabel(label.text, painter.font()));
    }
}

const QStaticText &QuantMonitorEquityChartView::laidOutLabel(const QString &text, const QFont &font) const
{
    auto found = labels_.constFind(text);
    if (found == labels_.cend()) {
        if (labels_.size() >= kEquityLabelsKept)
            labels_.clear();
        QStaticText label(text);
        label.setTextFormat(Qt::PlainText);
        label.prepare(QTransform(), font);
        found = labels_.insert(text, std::move(label));
    }
    return *found;
}

void QuantMonitorEquityChartView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    if (drawn_.empty()) {
        painter.fillRect(rect(), FullDesktopPalette::panel(this));
        return;
    }
    const QRectF area = plotArea(drawn_);
    const QColor accent = FullDesktopPalette::blue(this);
    QFont labelFont = font();
    labelFont.setPixelSize(9);
    GroundKey key = groundKeyOf(labelFont);
    const bool inMotion = motion_.isRunning();
    if (!gridKey_ || !key.showsGrid(*gridKey_, inMotion)) {
        if (!gridKey_ || gridKey_->fontKey != key.fontKey)
            labels_.clear();
        grid_ = QPixmap((QSizeF(size()) * key.ratio).toSize());
        grid_.setDevicePixelRatio(key.ratio);
        grid_.fill(QColor::fromRgba(key.panel));
        QPainter grid(&grid_);
        grid.setRenderHint(QPainter::Antialiasing);
        drawGrid(grid, area, key);
        ++gridsDrawn_;
        gridKey_ = key;
        groundKey_.reset();
    }
    // The ground is blitted in bands of rows: Qt's raster engine hands a
    // tall blit to its thread pool and waits for it, which costs a frame
    // more than the copy itself.
    const auto blit = [&](const QPixmap &picture) {
        const double band = rowBandHeight(painter);
        const qreal ratio = picture.devicePixelRatio();
        forEachRowBand(QRectF(rect()), band, [&](const QRectF &part) {
            painter.drawPixmap(part, picture, QRectF(part.topLeft() * ratio, part.size() * ratio));
        });
    };
    if (groundKey_ && key.shows(*groundKey_, inMotion)) {
        blit(ground_);
    } else if (inMotion) {
        // Ranges in motion relabel the grid on nearly every frame: the
        // labels of such a frame are drawn over the kept grid, not into a
        // picture no other frame would show.
        blit(grid_);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setFont(labelFont);
        drawLabels(painter, area, key);
    } else {
        ++groundsDrawn_;
        ground_ = grid_.copy();
        ground_.setDevicePixelRatio(key.ratio);
        QPainter ground(&ground_);
        ground.setRenderHint(QPainter::Antialiasing);
        ground.setFont(labelFont);
        drawLabels(ground, area, key);
        ground.end();
        groundKey_ = std::move(key);
        blit(ground_);
    }

    painter.setRenderHint(QPainter::Antialiasing);

    QColor fill = accent;
    fill.setAlphaF(0.14);
    for (const QList<QPointF> &spots : drawn_.lines) {
        QList<QPointF> placed;
        placed.reserve(spots.size());
        for (const QPointF &spot : spots)
            placed.append(place(drawn_, spot, area));
        // Thousands of spots over a few hundred pixels: the stroke is the
        // dearest part of the paint.
        placed = QuantMonitorEquityChart::perPixelColumn(placed);
        QPainterPath path;
        path.reserve(int(placed.size()) + 3);
        path.moveTo(placed.first());
        for (qsizetype i = 1; i < placed.size(); ++i)
            path.lineTo(placed[i]);
        if (placed.size() > 1) {
            QRectF under = path.boundingRect();
            under.setBottom(std::max(under.bottom(), area.bottom()));
            const QRect reach = rect() & under.toAlignedRect();
            // The area's only slanted edge lies under the 2 px line drawn
            // next, which smooths it: filled without antialiasing, the
            // area costs a fraction of a smoothed fill on every frame of
            // motion and looks the same. One span a row, in bands of rows
            // it stays on this thread.
            painter.setRenderHint(QPainter::Antialiasing, false);
            fillEquityAreaInRowBands(painter, reach, placed, area.bottom(), fill);
            painter.setRenderHint(QPainter::Antialiasing, true);
        }
        // A line of hundreds of pieces: drawn piece by piece as lines, not
        // as the outline Qt's stroker makes of the whole path and fills
        // (several times dearer, on every frame of motion).
        strokeFlattened(painter, path, QPen(accent, 2));
    }
    if (drawn_.spotCount == 1) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(accent);
        painter.drawEllipse(place(drawn_, drawn_.lines.first().first(), area), 3.5, 3.5);
    }
}

QString QuantMonitorEquityChartView::spotTip(const QPointF &at) const
{
    if (chart_.empty())
        return {};
    const QRectF area = plotArea(chart_);
    const QPointF *nearest = nullptr;
    qreal distance = std::numeric_limits<qreal>::max();
    for (const QList<QPointF> &spots : chart_.lines) {
        for (const QPointF &spot : spots) {
            const qreal dx = std::abs(place(chart_, spot, area).x() - at.x());
            if (dx < distance) {
                distance = dx;
                nearest = &spot;
            }
        }
    }
    if (!nearest || distance > kNearEnough)
        return {};
    QString tip = QuantMonitorEquityTexts::clock(chart_.timeAt(nearest->x()), true) + QLatin1Char('\n') +
                  fullDesktopText(quantEquityMetricText(metric_)) + QLatin1Char(' ') +
                  QuantMonitorEquityTexts::axisValue(nearest->y(), metric_);
    if (metric_ == QuantEquityMetric::netValue)
        tip += QLatin1Char(' ') + (accountLabel_ ? accountLabel_() : QString());
    return tip;
}

void QuantMonitorEquityChartView::declareOpaqueness()
{
    setAttribute(Qt::WA_OpaquePaintEvent, FullDesktopPalette::panel(this).alpha() == 255);
}

void QuantMonitorEquityChartView::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::StyleChange) {
        declareOpaqueness();
        update();
    }
    QWidget::changeEvent(event);
}

bool QuantMonitorEquityChartView::event(QEvent *event)
{
    if (event->type() == QEvent::ToolTip) {
        auto *help = static_cast<QHelpEvent *>(event);
        const QString tip = spotTip(help->pos());
        if (tip.isEmpty()) {
            // Away from the spots the chart tells what it shows.
            if (toolTip().isEmpty())
                QToolTip::hideText();
            else
                QToolTip::showText(help->globalPos(), toolTip(), this);
        } else {
            // At most 120 px wide, its lines centred.
            const QString shown = tip.toHtmlEscaped().replace(QLatin1Char('\n'), QStringLiteral("<br>"));
            QToolTip::showText(help->globalPos(),
                               QStringLiteral("<table width=\"120\"><tr><td align=\"center\">%1</td></tr></table>").arg(shown),
                               this, QRect(), 4000);
        }
        return true;
    }
    return QWidget::event(event);
}

} // namespace tavrin
