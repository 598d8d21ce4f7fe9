#include "candlegraph/renderer/chart_text_painting.h"

#include <QColor>
#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <QPainter>
#include <QRectF>
#include <QStaticText>

#include <utility>

namespace tavrin {

namespace {

QFont fontOf(const ChartTextStyle &style)
{
    QFont font;
    font.setPixelSize(qMax(1, qRound(style.fontSize)));
    return font;
}

thread_local qint64 layouts = 0;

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
    // A live frame draws the same axis labels again and again: each is
    // laid out once per font and text and drawn from that layout.
    using Key = std::pair<QFont, QString>;
    thread_local QHash<Key, QStaticText> laidOut;
    const QFont font = fontOf(style);
    Key key{font, text};
    auto found = laidOut.constFind(key);
    if (found == laidOut.cend()) {
        if (laidOut.size() >= 4096)
            laidOut.clear();
        QStaticText line(text);
        line.setTextFormat(Qt::PlainText);
        line.prepare(QTransform(), font);
        ++layouts;
        found = laidOut.insert(std::move(key), std::move(line));
    }
    canvas.setFont(font);
    canvas.setPen(QColor::fromRgba(style.color));
    canvas.drawStaticText(topLeft, *found);
}

qint64 chartTextLayouts() { return layouts; }

} // namespace tavrin
