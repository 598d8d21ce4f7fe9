/*
 * Draws the sample strategy and benchmark curves and answers which points lie under the pointer.
 * The constructor takes both curves and the top of the value range from ModelDetailSample and
 * keeps them for the widget's life. Drawing and hit testing both go through plotArea and toScreen,
 * so the read-out matches what is painted. Mouse moves store the pointer position and leaving
 * clears it; each asks for a repaint, and paintEvent then adds the markers and the tip box over
 * the curves.
 */
#include "app/modules/home/widgets/marketplace/model_detail_equity_chart.h"

#include "app/localization/desktop_text/full_desktop_i18n.h"
#include "app/modules/home/widgets/marketplace/model_detail_sample.h"
#include "app/quant/presentation/workbench/quant_workbench_theme.h"
#include "app/utils/format/decimal_text.h"
#include "app/widgets/desktop_kit/full_desktop_palette.h"
#include "app/widgets/theme/scheme_brightness.h"
#include "theme/marketplace_role_colors.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace tavrin {

namespace {

// The value axis starts below zero, so that dips of the curves under the zero line stay visible.
constexpr double plotBottom = -50;
// Has to equal the last x of the sample curves, which run from 0 to 104; otherwise they would end
// short of the right edge or be clipped there.
constexpr double plotLastX = 104;
QColor chartStrategyColour(const QWidget *chart)
{
    return QColor::fromRgba(marketplaceRoleColors(schemeBrightness(chart)).equityStrategy);
}

QColor chartBenchmarkColour(const QWidget *chart)
{
    return QColor::fromRgba(marketplaceRoleColors(schemeBrightness(chart)).equityBenchmark);
}

} // namespace

// This is the source text; readOut passes it through fullDesktopText before showing it.
QString ModelDetailEquityChart::benchmarkLabel()
{
    return QStringLiteral("标普 500");
}

ModelDetailEquityChart::ModelDetailEquityChart(double returnRate, bool thumbnail, QWidget *parent)
    : QWidget(parent), strategy_(ModelDetailSample::strategyCurve(returnRate)), benchmark_(ModelDetailSample::benchmarkCurve()),
      top_(ModelDetailSample::plotTop(returnRate)), thumbnail_(thumbnail)
{
    setObjectName(thumbnail ? QStringLiteral("model-detail-equity-thumbnail") : QStringLiteral("model-detail-equity"));
    if (!thumbnail) {
        // Tracking delivers moves without a pressed button, which the hover read-out needs. A
        // thumbnail has no read-out and leaves it off.
        setMouseTracking(true);
        setCursor(Qt::CrossCursor);
    }
    setMinimumHeight(thumbnail ? 40 : 120);
}

// A thumbnail uses its whole area. Otherwise the left 44 px hold the 38 px value labels and a gap,
// and 29 px at the bottom hold the year labels. A 500 by 300 widget gives a plot at (44, 4) of 452
// by 267 px.
QRectF ModelDetailEquityChart::plotArea() const
{
    if (thumbnail_)
        return QRectF(rect());
    return QRectF(38 + 6, 4, width() - 44 - 4, height() - 4 - 23 - 6);
}

// Maps x from 0..104 and y from plotBottom..top_ onto the plot, with y turned round because widget
// coordinates grow downwards. With top_ at 500 and a plot 267 px high, the value 0 lies 50 / 550 *
// 267, about 24 px, above the plot's bottom.
QPointF ModelDetailEquityChart::toScreen(QPointF point) const
{
    const QRectF plot = plotArea();
    return {plot.left() + point.x() / plotLastX * plot.width(), plot.bottom() - (point.y() - plotBottom) / (top_ - plotBottom) * plot.height()};
}

// Compares in screen pixels, so the reach stays 10 px at any widget width. A gap of exactly 10
// still counts, and of two equally near points the later one wins.
std::optional<int> ModelDetailEquityChart::nearest(const QList<QPointF> &curve, double x) const
{
    std::optional<int> best;
    double distance = 10;
    for (int i = 0; i < curve.size(); ++i) {
        const double gap = std::abs(toScreen(curve[i]).x() - x);
        if (gap <= distance) {
            distance = gap;
            best = i;
        }
    }
    return best;
}

// The month is taken from the first series with a point in reach. Both sample curves have the same
// x values, so the result is either three lines (month, strategy, benchmark) or none; paintEvent
// relies on that order for its colours.
QStringList ModelDetailEquityChart::readOut(QPointF position) const
{
    QStringList lines;
    const struct {
        const QList<QPointF> &curve;
        QString name;
    } series[] = {{strategy_, fullDesktopText(QStringLiteral("策略"))}, {benchmark_, fullDesktopText(benchmarkLabel())}};
    for (const auto &one : series) {
        const std::optional<int> index = nearest(one.curve, position.x());
        if (!index)
            continue;
        if (lines.isEmpty())
            lines << ModelDetailSample::monthAt(one.curve[*index].x());
        lines << one.name + QStringLiteral("  ") + ModelDetailSample::signedPercent(one.curve[*index].y(), 2);
    }
    return lines;
}

void ModelDetailEquityChart::mouseMoveEvent(QMouseEvent *event)
{
    // Moves still arrive without tracking while a button is held, so a thumbnail has to ignore
    // them here.
    if (thumbnail_)
        return;
    pointer_ = event->position();
    update();
}

void ModelDetailEquityChart::leaveEvent(QEvent *)
{
    pointer_.reset();
    update();
}

void ModelDetailEquityChart::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF plot = plotArea();
    const QColor muted = FullDesktopPalette::muted(this);
    const QColor line = FullDesktopPalette::line(this);
    painter.setFont(quantWorkbenchFont(9));
    // The lines start at 0, not at the bottom of the range. With top_ at 150 there are two, at 0
    // and 100; with 500 there are six.
    for (double y = 0; y <= top_; y += 100) {
        const double at = toScreen({0, y}).y();
        painter.setPen(QPen(line, 0.7));
        painter.drawLine(QPointF(plot.left(), at), QPointF(plot.right(), at));
        if (!thumbnail_) {
            painter.setPen(muted);
            painter.drawText(QRectF(0, at - 8, 38, 16), Qt::AlignRight | Qt::AlignVCenter, QString::number(qint64(y)) + QStringLiteral("%"));
        }
    }
    if (!thumbnail_) {
        painter.setPen(muted);
        for (double x = 0; x <= plotLastX; x += 13) {
            const double at = toScreen({x, 0}).x();
            // Keeps the 40 px label box inside the widget. At a width of 500 the last label is
            // centred at 496, and its left edge moves from 476 to 460. The inner max keeps the
            // upper bound from falling below 0, as clamp requires ordered bounds.
            const double left = std::clamp(at - 20, 0.0, std::max(0.0, width() - 40.0));
            painter.drawText(QRectF(left, plot.bottom() + 6, 40, 17), Qt::AlignCenter, QString::number(ModelDetailSample::yearAt(x)));
        }
    }
    // The clip cuts off parts of a curve outside the value range. It has to be lifted again before
    // the tip box is drawn, as that box may reach beyond the plot.
    painter.save();
    painter.setClipRect(plot);
    QPainterPath strategy;
    for (int i = 0; i < strategy_.size(); ++i)
        i == 0 ? strategy.moveTo(toScreen(strategy_[i])) : strategy.lineTo(toScreen(strategy_[i]));
    // Closes the strategy line along the plot's bottom edge to get the filled area. first() and
    // last() need a curve with points, and strategyCurve gives 105.
    QPainterPath area = strategy;
    area.lineTo(toScreen(strategy_.last()).x(), plot.bottom());
    area.lineTo(toScreen(strategy_.first()).x(), plot.bottom());
    area.closeSubpath();
    QLinearGradient fill(0, plot.top(), 0, plot.bottom());
    QColor from = QColor::fromRgba(marketplaceRoleColors(schemeBrightness(this)).equityStrategyFill);
    from.setAlphaF(0.6f);
    QColor to = FullDesktopPalette::blue(this);
    to.setAlphaF(0.02f);
    fill.setColorAt(0, from);
    fill.setColorAt(1, to);
    painter.fillPath(area, fill);
    painter.setPen(QPen(chartStrategyColour(this), thumbnail_ ? 1 : 1.8));
    painter.drawPath(strategy);
    QPainterPath benchmark;
    for (int i = 0; i < benchmark_.size(); ++i)
        i == 0 ? benchmark.moveTo(toScreen(benchmark_[i])) : benchmark.lineTo(toScreen(benchmark_[i]));
    painter.setPen(QPen(chartBenchmarkColour(this), 1));
    painter.drawPath(benchmark);
    painter.restore();

    if (!pointer_ || thumbnail_)
        return;
    const QStringList lines = readOut(*pointer_);
    if (lines.isEmpty())
        return;
    QPointF anchor;
    for (const auto &[curve, colour] : {std::pair{&strategy_, chartStrategyColour(this)}, std::pair{&benchmark_, chartBenchmarkColour(this)}}) {
        const std::optional<int> index = nearest(*curve, pointer_->x());
        if (!index)
            continue;
        const QPointF at = toScreen((*curve)[*index]);
        // The tip hangs on the first point found, which is the strategy's when it is in reach,
        // because that curve comes first in the loop.
        if (anchor.isNull())
            anchor = at;
        QColor dash = muted;
        dash.setAlphaF(0.55f);
        QPen pen(dash, 1);
        pen.setDashPattern({3, 3});
        painter.setPen(pen);
        painter.drawLine(QPointF(at.x(), plot.top()), QPointF(at.x(), plot.bottom()));
        painter.setPen(QPen(FullDesktopPalette::panel(this), 1.5));
        painter.setBrush(colour);
        painter.drawEllipse(at, 3, 3);
    }
    const QFont font = quantWorkbenchFont(10, 600);
    const QFontMetrics metrics(font);
    // Text width is capped at 180 px, and a longer line is elided when drawn. The month line is
    // measured with this same font although it is drawn with a smaller one.
    int textWidth = 0;
    for (const QString &text : lines)
        textWidth = std::max(textWidth, std::min(180, metrics.horizontalAdvance(text)));
    // Leaves 10 px on each side and 8 px above and below the text. Three lines with a font height
    // of 14 make a box 3 * 16 + 16 = 64 px high.
    const QSizeF box(textWidth + 20, lines.size() * (metrics.height() + 2) + 16);
    // Centred 10 px above the point, then pushed back inside the widget. For a point at y = 30 and
    // a box 64 px high the top would be -44 and becomes 0, so the box then covers the point.
    QPointF corner(anchor.x() - box.width() / 2, anchor.y() - box.height() - 10);
    corner.setX(std::clamp(corner.x(), 0.0, std::max(0.0, width() - box.width())));
    corner.setY(std::clamp(corner.y(), 0.0, std::max(0.0, height() - box.height())));
    const QRectF tip(corner, box);
    painter.setPen(QPen(line, 1));
    painter.setBrush(FullDesktopPalette::raised(this));
    painter.drawRoundedRect(tip, 6, 6);
    double y = tip.top() + 8;
    for (int i = 0; i < lines.size(); ++i) {
        painter.setFont(i == 0 ? quantWorkbenchFont(9) : font);
        // The month is muted, and the second of three lines takes the strategy's colour. Other
        // lines use the normal text colour.
        painter.setPen(i == 0 ? muted : (i == 1 && lines.size() == 3 ? chartStrategyColour(this) : FullDesktopPalette::text(this)));
        painter.drawText(QRectF(tip.left() + 10, y, textWidth, metrics.height()), Qt::AlignLeft | Qt::AlignVCenter,
                         metrics.elidedText(lines[i], Qt::ElideRight, textWidth));
        y += metrics.height() + 2;
    }
}

} // namespace tavrin
