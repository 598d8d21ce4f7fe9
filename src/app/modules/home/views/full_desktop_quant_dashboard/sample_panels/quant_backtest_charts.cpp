/*
 * Paints the backtest charts and answers the mouse over them with tooltips. The chart widget picks
 * a series from the equity curve by tab and hands it to a line widget, a bar widget, or a line
 * above a compact bar strip. Both drawing widgets work alike: an axis is fitted to the values,
 * yOf() maps values to pixels inside plotArea(), and the mouse handlers invert the horizontal
 * mapping to find the sample. Painting and hit testing must therefore share the same plot area and
 * spacing.
 */
#include "app/modules/home/views/full_desktop_quant_dashboard/sample_panels/quant_backtest_charts.h"

#include "app/localization/desktop_text/full_desktop_i18n.h"
#include "app/modules/home/views/full_desktop_quant_dashboard/sample_panels/controllers/quant_backtest_series.h"
#include "app/modules/home/views/full_desktop_quant_dashboard/sample_panels/controllers/quant_sample_texts.h"
#include "app/modules/home/views/full_desktop_quant_dashboard/sample_panels/quant_sample_style.h"
#include "app/widgets/desktop_kit/full_desktop_palette.h"

#include <QLabel>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QToolTip>
#include <QVBoxLayout>

#include <cmath>

namespace tavrin {
namespace {

// Pixels kept free at the left for the percent labels, in the line and the bars alike, so that
// stacked charts start at the same x.
constexpr double leftReserve = 35;
constexpr double bottomReserve = 18;
// The share of the distance between a point's neighbours that its curve handles take; 0 would give
// straight segments.
constexpr double smoothness = 0.18;

QFont axisFont(const QWidget *context)
{
    QFont font = context->font();
    font.setPixelSize(8);
    return font;
}

// Maps minY to the bottom edge and maxY to the top, since widget y grows downwards. The two must
// differ; the axes here keep them apart even for flat or empty series. On a range of 0 to 20, a
// value of 5 lies a quarter of the height above the bottom.
double yOf(double value, double minY, double maxY, const QRectF &area)
{
    return area.bottom() - (value - minY) / (maxY - minY) * area.height();
}

void drawLeftLabels(QPainter &painter, const QWidget *context, const QRectF &area, double from, double to, double step,
                    double minY, double maxY)
{
    painter.setFont(axisFont(context));
    const QPen grid(FullDesktopPalette::line(context), 1);
    // Starts at the first multiple of the step inside the range: from -1.6 with step 5 the labels
    // are 0, 5, 10 and so on. The small tolerance keeps the last label when repeated addition ends
    // slightly above `to`.
    for (double value = std::ceil(from / step) * step; value <= to + 1e-9; value += step) {
        const double y = yOf(value, minY, maxY, area);
        painter.setPen(grid);
        painter.drawLine(QPointF(area.left(), y), QPointF(area.right(), y));
        painter.setPen(FullDesktopPalette::muted(context));
        // A box 12 pixels high centred on the grid line, ending 4 pixels before the plot so the
        // text does not touch it.
        painter.drawText(QRectF(0, y - 6, leftReserve - 4, 12), Qt::AlignRight | Qt::AlignVCenter,
                         quantAxisPercent(value));
    }
}

} // namespace

QuantBacktestLine::QuantBacktestLine(std::vector<double> values, QWidget *parent)
    : QWidget(parent), values_(std::move(values))
{
    setObjectName(QStringLiteral("quant-backtest-line"));
    // Without tracking, move events would arrive only while a button is held, and hovering would
    // show nothing.
    setMouseTracking(true);
    setMinimumHeight(40);
}

QRectF QuantBacktestLine::plotArea() const { return QRectF(leftReserve, 4, width() - leftReserve - 6, height() - 8); }

QPointF QuantBacktestLine::pointAt(int index) const
{
    const QuantLineAxis axis = QuantLineAxis::of(values_);
    const QRectF area = plotArea();
    // At least 1, so a single sample sits at the left edge instead of dividing by zero.
    const double last = std::max<double>(static_cast<double>(values_.size()) - 1, 1);
    return {area.left() + index / last * area.width(),
            yOf(values_[static_cast<std::size_t>(index)], axis.minY, axis.maxY, area)};
}

void QuantBacktestLine::paintEvent(QPaintEvent *)
{
    // pointAt(0) below needs at least one sample.
    if (values_.empty())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QuantLineAxis axis = QuantLineAxis::of(values_);
    const QRectF area = plotArea();
    drawLeftLabels(painter, this, area, axis.minY, axis.maxY, axis.step, axis.minY, axis.maxY);
    painter.setPen(QPen(FullDesktopPalette::line(this), 1));
    // Five inner lines divide the width into sixths, whatever the number of samples.
    for (int column = 1; column < 6; ++column) {
        const double x = area.left() + area.width() * column / 6;
        painter.drawLine(QPointF(x, area.top()), QPointF(x, area.bottom()));
    }

    QPainterPath curve(pointAt(0));
    for (int i = 1; i < static_cast<int>(values_.size()); ++i) {
        const QPointF from = pointAt(i - 1);
        const QPointF to = pointAt(i);
        // The ends have no outer neighbour, so the end point itself stands in, which also keeps
        // the index in range.
        const QPointF before = pointAt(std::max(i - 2, 0));
        const QPointF after = pointAt(std::min(i + 1, static_cast<int>(values_.size()) - 1));
        // Each handle runs parallel to the line between the neighbours of its point, so adjoining
        // segments meet without a corner. With samples 10 pixels apart, an inner handle reaches
        // 0.18 x 20 = 3.6 pixels sideways.
        curve.cubicTo(from + (to - before) * smoothness, to - (after - from) * smoothness, to);
    }
    const QColor accent = FullDesktopPalette::blue(this);
    // The fill works on a copy closed along the bottom of the plot; the curve itself stays open,
    // so its stroke does not draw the sides and the base.
    QPainterPath area_fill = curve;
    area_fill.lineTo(pointAt(static_cast<int>(values_.size()) - 1).x(), area.bottom());
    area_fill.lineTo(area.left(), area.bottom());
    area_fill.closeSubpath();
    QLinearGradient gradient(0, area.top(), 0, area.bottom());
    QColor top = accent;
    top.setAlphaF(0.42);
    QColor bottom = accent;
    bottom.setAlphaF(0);
    gradient.setColorAt(0, top);
    gradient.setColorAt(1, bottom);
    // Filled before the stroke so that the line stays fully visible on top.
    painter.fillPath(area_fill, gradient);
    painter.setPen(QPen(accent, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.drawPath(curve);

    // A negative index means that the pointer is not over the chart. The marker comes last, to lie
    // above the curve.
    if (hovered_ >= 0) {
        const QPointF at = pointAt(hovered_);
        painter.setPen(QPen(FullDesktopPalette::muted(this), 1));
        painter.drawLine(QPointF(at.x(), area.top()), QPointF(at.x(), area.bottom()));
        painter.setBrush(accent);
        painter.drawEllipse(at, 3, 3);
    }
}

void QuantBacktestLine::mouseMoveEvent(QMouseEvent *event)
{
    if (values_.empty())
        return;
    const QRectF area = plotArea();
    const double last = std::max<double>(static_cast<double>(values_.size()) - 1, 1);
    // The inverse of pointAt(), rounded to the nearest sample: with 11 samples over 200 pixels, 47
    // pixels in gives 2.35, so sample 2. Clamping lets the margins pick the first or last sample,
    // and the long bounds match the type of lround, as std::clamp needs one type.
    const int index = static_cast<int>(std::clamp(std::lround((event->position().x() - area.left()) / area.width() * last),
                                                  0L, static_cast<long>(values_.size()) - 1));
    hovered_ = index;
    update();
    QToolTip::showText(event->globalPosition().toPoint(),
                       quantFormatPercent(values_[static_cast<std::size_t>(index)]) + u'\n' +
                           fullDesktopText(QStringLiteral("采样点")) + u' ' + QString::number(index),
                       this);
}

void QuantBacktestLine::leaveEvent(QEvent *)
{
    // Clears the marker; without it the last hovered sample would stay marked after the pointer
    // has left.
    hovered_ = -1;
    update();
}

QuantBacktestBars::QuantBacktestBars(std::vector<double> values, bool drawdown, bool compact, QWidget *parent)
    : QWidget(parent), values_(std::move(values)), drawdown_(drawdown), compact_(compact)
{
    setObjectName(compact ? QStringLiteral("quant-backtest-strip") : QStringLiteral("quant-backtest-bars"));
    setMouseTracking(true);
    setMinimumHeight(compact ? 45 : 60);
    if (compact)
        setFixedHeight(45);
}

QRectF QuantBacktestBars::plotArea() const
{
    // The compact strip draws no year labels, so it gives their space to the bars.
    if (compact_)
        return QRectF(leftReserve, 2, width() - leftReserve - 6, height() - 4);
    return QRectF(leftReserve, 4, width() - leftReserve - 6, height() - 4 - bottomReserve);
}

double QuantBacktestBars::slotWidth() const
{
    // Zero for an empty series avoids a division by zero; callers that divide by this width must
    // check for values first.
    return values_.empty() ? 0 : plotArea().width() / static_cast<double>(values_.size());
}

void QuantBacktestBars::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QuantBarsAxis axis = QuantBarsAxis::of(values_, drawdown_, compact_);
    const QRectF area = plotArea();
    const int count = static_cast<int>(values_.size());
    // Grid, percent labels and years belong to the full chart only; the strip shows bare bars.
    if (!compact_) {
        drawLeftLabels(painter, this, area, axis.lo, axis.hi, axis.gridStep, axis.lo, axis.hi);
        painter.setPen(FullDesktopPalette::muted(this));
        for (int index = 0; index < count; index += axis.labelEvery) {
            // The half step centres the label on its slot, matching the x of the bar drawn below.
            const double x = area.left() + (index + 0.5) * slotWidth();
            painter.drawText(QRectF(x - 20, area.bottom() + 2, 40, bottomReserve - 2), Qt::AlignHCenter | Qt::AlignTop,
                             QString::number(QuantBarsAxis::yearLabel(index, count)));
        }
    }
    // The zero line from which bars rise or hang. In drawdown mode the axis ends at 0, so this is
    // the top of the plot.
    const double base = yOf(std::clamp(0.0, axis.lo, axis.hi), axis.lo, axis.hi, area);
    // Leaves a pixel between bars where the slot allows it, but never goes below one pixel. Sixty
    // full-size bars over 300 pixels have 5-pixel slots and stay 4 wide; over 120 pixels they
    // shrink to 1.
    const double width = std::min(axis.barWidth, std::max(slotWidth() - 1, 1.0));
    for (int index = 0; index < count; ++index) {
        const double value = values_[static_cast<std::size_t>(index)];
        const bool negative = value < 0;
        const double x = area.left() + (index + 0.5) * slotWidth();
        // NaN has no position, so it is put on the zero line and gets a bar of no height.
        const double top = yOf(std::isnan(value) ? 0 : value, axis.lo, axis.hi, area);
        // The smaller y is the upper edge, so the rectangle keeps a positive height on either side
        // of zero.
        painter.fillRect(QRectF(x - width / 2, std::min(top, base), width, std::abs(top - base)),
                         quantToneColor(negative ? QuantSampleTone::negative : QuantSampleTone::accent, this));
    }
}

void QuantBacktestBars::mouseMoveEvent(QMouseEvent *event)
{
    // An empty series has a slot width of zero, which the next step divides by.
    if (values_.empty())
        return;
    // The whole slot responds, not just the painted bar: with 5-pixel slots, 12 pixels into the
    // plot is index 2.
    const int index = static_cast<int>((event->position().x() - plotArea().left()) / slotWidth());
    if (index < 0 || index >= static_cast<int>(values_.size())) {
        QToolTip::hideText();
        return;
    }
    const double value = values_[static_cast<std::size_t>(index)];
    const QColor color = quantToneColor(value < 0 ? QuantSampleTone::negative : QuantSampleTone::positive, this);
    const QString caption = fullDesktopText(compact_ ? QStringLiteral("回撤采样点") : QStringLiteral("采样点"));
    // The text is rich text, so the inserted value and caption are escaped to keep them from being
    // read as markup. Passing rect() lets the tooltip disappear once the pointer leaves the
    // widget.
    QToolTip::showText(event->globalPosition().toPoint(),
                       QStringLiteral("<b style=\"color:%1\">%2</b><br>%3 %4")
                           .arg(color.name(), quantFormatPercent(value).toHtmlEscaped(), caption.toHtmlEscaped())
                           .arg(index),
                       this, rect());
}

QuantBacktestChart::QuantBacktestChart(const std::vector<double> &equity, const QString &tab, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("quant-backtest-chart"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 4, 0, 0);
    column->setSpacing(2);
    // Must come before the series are built: cumulative returns divide by the first sample, and a
    // step return needs two.
    if (!QuantBacktestSeries::drawable(equity)) {
        column->addWidget(quantMutedNote(QStringLiteral("无可用净值曲线"), QStringLiteral("quant-backtest-no-curve"), this), 1);
        return;
    }
    const std::vector<double> returns = QuantBacktestSeries::stepReturns(equity);
    // Tabs are matched by these exact source strings, so callers must pass the untranslated name.
    if (tab == u"收益分布") {
        column->addWidget(new QuantBacktestBars(QuantBacktestSeries::distribution(returns), false, false, this), 1);
    } else if (tab == u"月度收益") {
        column->addWidget(new QuantBacktestBars(returns, false, false, this), 1);
    } else if (tab == u"回撤分析") {
        column->addWidget(new QuantBacktestBars(QuantBacktestSeries::drawdowns(equity), true, false, this), 1);
    } else {
        // Any other tab name lands here. The line takes the spare height through its stretch of 1,
        // while the drawdown strip under it keeps its fixed height.
        column->addWidget(new QuantBacktestLine(QuantBacktestSeries::cumulativeReturns(equity), this), 1);
        column->addWidget(new QuantBacktestBars(QuantBacktestSeries::drawdowns(equity), true, true, this));
    }
}

} // namespace tavrin
