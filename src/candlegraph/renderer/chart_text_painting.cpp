#include "candlegraph/renderer/chart_text_painting.h"

#include <QColor>
#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QRectF>

namespace tavrin {

namespace {

QFont fontOf(const ChartTextStyle &style)
{
    QFont font;
    font.setPixelSize(qMax(1, qRound(style.fontSize)));
    return font;
}

} // namespace

QSizeF chartTextSize(const QString &text, const ChartTextStyle &style)
{
    const QFontMetricsF metrics(fontOf(style));
    return {metrics.horizontalAdvance(text), metrics.height()};
}

void paintChartText(QPainter &canvas, const QString &text, const ChartTextStyle &style, QPointF topLeft)
{
    canvas.setFont(fontOf(style));
    canvas.setPen(QColor::fromRgba(style.color));
    canvas.drawText(QRectF(topLeft, chartTextSize(text, style)), Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip,
                    text);
}

} // namespace tavrin
