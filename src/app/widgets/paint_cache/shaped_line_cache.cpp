#include "app/widgets/paint_cache/shaped_line_cache.h"

#include "app/widgets/paint_cache/text_layout_key.h"

#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <QPainter>
#include <QStaticText>

#include <utility>


namespace tavrin {

namespace {

// Enough for every label of a few busy pages. Values that change every
// frame (prices, sizes) come and go, so when the lines kept reach this
// many they become the older generation and a new one starts: a line
// still in use moves back from the older one at its next draw, and what
// is left of the older one goes when the new one fills in its turn, so
// labels drawn again and again are not shaped anew after every churn of
// prices.
constexpr qsizetype keptAtMost = 4096;
// The width of a line laid out without a bound.
constexpr double unbounded = 1'000'000;

struct ShapedLine {
    QStaticText text;
    double width = 0;
    double height = 0;
};

// One line, as drawText's single-line mode makes of line breaks.
QString singleLine(const QString &text)
{
    QString line = text;
    for (QChar &each : line) {
        if (each == u'\n' || each == u'\r' || each == QChar::LineSeparator || each == QChar::ParagraphSeparator)
            each = u' ';
    }
    return line;
}

QStaticText preparedLine(const QString &text, const QFont &font)
{
    QStaticText line(text);
    line.setTextFormat(Qt::PlainText);
    line.prepare(QTransform(), font);
    return line;
}

struct ShapedLines {
    QHash<TextLayoutKey, ShapedLine> current;
    QHash<TextLayoutKey, ShapedLine> older;
    qsizetype shaped = 0;
};

ShapedLines &kept()
{
    // A line holds its thread's font engine: each thread keeps its own.
    static thread_local ShapedLines lines;
    return lines;
}

ShapedLine shaped(const QString &text, const QFont &font, double width)
{
    const QFontMetricsF metrics(font);
    const QString shown = singleLine(text);
    ShapedLine line{preparedLine(shown, font), 0, metrics.height()};
    line.width = line.text.size().width();
    if (line.width > width) {
        line.text = preparedLine(metrics.elidedText(shown, Qt::ElideRight, width), font);
        line.width = line.text.size().width();
    }
    return line;
}

const ShapedLine &shapedLine(const QString &text, const QFont &font, double width)
{
    TextLayoutKey key(text, font, width);
    ShapedLines &lines = kept();
    if (const auto found = lines.current.constFind(key); found != lines.current.cend())
        return found.value();
    if (lines.current.size() >= keptAtMost)
        lines.older = std::exchange(lines.current, {});
    if (const auto found = lines.older.find(key); found != lines.older.end()) {
        ShapedLine line = std::move(found.value());
        lines.older.erase(found);
        return lines.current.insert(std::move(key), std::move(line)).value();
    }
    ++lines.shaped;
    return lines.current.insert(std::move(key), shaped(text, font, width)).value();
}

} // namespace

void drawShapedLine(QPainter &painter, const QRectF &box, const QString &text, Qt::Alignment alignment)
{
    if (box.width() <= 0 || text.isEmpty())
        return;
    const ShapedLine &line = shapedLine(text, painter.font(), box.width());
    double x = box.left();
    if (alignment & Qt::AlignRight)
        x = box.right() - line.width;
    else if (alignment & Qt::AlignHCenter)
        x = box.left() + (box.width() - line.width) / 2;
    const double y = alignment & Qt::AlignTop      ? box.top()
                     : alignment & Qt::AlignBottom ? box.bottom() - line.height
                                                   : box.top() + (box.height() - line.height) / 2;
    painter.drawStaticText(QPointF(x, y), line.text);
}

double shapedLineWidth(const QString &text, const QFont &font)
{
    return text.isEmpty() ? 0 : shapedLine(text, font, unbounded).width;
}

void drawShapedLineAt(QPainter &painter, const QPointF &topLeft, const QString &text)
{
    if (!text.isEmpty())
        painter.drawStaticText(topLeft, shapedLine(text, painter.font(), unbounded).text);
}

qsizetype shapedLinesKept()
{
    return kept().current.size() + kept().older.size();
}

qsizetype shapedLinesShaped()
{
    return kept().shaped;
}

} // namespace tavrin
