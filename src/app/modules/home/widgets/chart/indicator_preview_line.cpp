/*
 * Paints the candles' closes as one polyline inside a rounded frame, scaled so that the lowest
 * close lies on the bottom of the plot and the highest on its top.
 */
#include "app/modules/home/widgets/chart/indicator_preview_line.h"

#include "app/widgets/desktop_kit/full_desktop_palette.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace tavrin {

IndicatorPreviewLine::IndicatorPreviewLine(KLineListPtr candles, QWidget *parent)
    : QWidget(parent), candles_(std::move(candles))
{
    setFixedHeight(previewHeight);
}

IndicatorPreviewFactory IndicatorPreviewLine::factory()
{
    return [](const KLineListPtr &candles) -> QWidget * { return new IndicatorPreviewLine(candles); };
}

void IndicatorPreviewLine::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The half-pixel inset puts the one-pixel frame line on pixel centres and keeps it inside the
    // widget.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    painter.setPen(FullDesktopPalette::line(this));
    painter.setBrush(FullDesktopPalette::panel(this));
    painter.drawRoundedRect(box, 5, 5);
    // A line needs two points, and the x step below divides by size() - 1.
    if (!candles_ || candles_->size() < 2)
        return;
    const auto [low, high] = std::minmax_element(candles_->begin(), candles_->end(),
                                                 [](const auto &a, const auto &b) { return a->close < b->close; });
    // The floor keeps the division below defined when all closes are equal; the line then runs
    // along the bottom of the plot.
    const double span = std::max((*high)->close - (*low)->close, 1e-9);
    const QRectF plot = box.adjusted(8, 10, -8, -10);
    QPainterPath path;
    for (std::size_t i = 0; i < candles_->size(); ++i) {
        const double x = plot.left() + plot.width() * double(i) / double(candles_->size() - 1);
        // Subtracted from the bottom because y grows downwards. At height 180 the plot runs from
        // 10.5 to 169.5, so closes of 10, 15 and 20 land at 169.5, 90 and 10.5.
        const double y = plot.bottom() - plot.height() * ((*candles_)[i]->close - (*low)->close) / span;
        if (i == 0)
            path.moveTo(x, y);
        else
            path.lineTo(x, y);
    }
    painter.setPen(QPen(FullDesktopPalette::blue(this), 1.5));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(path);
}

} // namespace tavrin
