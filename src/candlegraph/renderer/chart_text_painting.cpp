#include "candlegraph/renderer/chart_text_painting.h"

#include <QColor>
#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <QPainter>
#include <QRectF>

#include <utility>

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
    // The same labels are measured frame after frame; shaping them is the
    // dearest part of a frame's texts. Sizes are kept by font and text.
    using Key = std::pair<QFont, QString>;
    thread_local QHash<Key, QSizeF> measured;
    const QFont font = fontOf(style);
    Key key{font, text};
    if (const auto found = measured.constFind(key); found != measured.cend())
        return *found;
    if (measured.size() >= 4096)
        measured.clear();
    const QFontMetricsF metrics(font);
    const QSizeF size(metrics.horizontalAdvance(text), metrics.height());
    measured.insert(std::move(key), size);
    return size;
}

void paintChartText(QPainter &canvas, const QString &text, const ChartTextStyle &style, QPointF topLeft)
{
    canvas.setFont(fontOf(style));
    canvas.setPen(QColor::fromRgba(style.color));
    canvas.drawText(QRectF(topLeft, chartTextSize(text, style)), Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip,
                    text);
}

} // namespace tavrin
