/*
 * Measures, shortens and draws a line of text piece by piece, where a digit takes the cell of the
 * widest digit and other runs keep their natural width. Measuring and drawing both go through
 * pieces() and advance(), so the width reported for a text is the width draw() fills.
 */
#include "app/modules/home/widgets/chart/tabular_text.h"

#include <QPainter>
#include <QStringList>

#include <algorithm>

namespace tavrin {

TabularText::TabularText(const QFontMetricsF &metrics) : metrics_(metrics)
{
    for (char digit = '0'; digit <= '9'; ++digit)
        digitWidth_ = std::max(digitWidth_, metrics_.horizontalAdvance(QLatin1Char(digit)));
}

namespace {

bool isAsciiDigit(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }

// The text cut into single digits and runs of other characters; the runs
// stay whole so that scripts that join their letters are shaped.
QStringList pieces(const QString &text)
{
    QStringList out;
    for (const QChar c : text) {
        // A piece starts at a digit, at the beginning and after a digit, so "12.5K" becomes "1",
        // "2", ".", "5" and "K". The empty test must come before last().
        if (isAsciiDigit(c) || out.isEmpty() || isAsciiDigit(out.last().back()))
            out.append(QString(c));
        else
            out.last() += c;
    }
    return out;
}

} // namespace

qreal TabularText::advance(const QString &piece) const
{
    return piece.size() == 1 && isAsciiDigit(piece[0]) ? digitWidth_ : metrics_.horizontalAdvance(piece);
}

qreal TabularText::width(const QString &text) const
{
    qreal total = 0;
    for (const QString &piece : pieces(text))
        total += advance(piece);
    return total;
}

QString TabularText::fitted(const QString &text, qreal width, TextOverflow overflow) const
{
    if (overflow == TextOverflow::clip || this->width(text) <= width)
        return text;
    const QString ellipsis(QChar(0x2026));
    QString kept = text;
    // Each round measures the rest together with the ellipsis. If nothing fits, the ellipsis alone
    // is returned, even when it is wider than the width.
    while (!kept.isEmpty() && this->width(kept + ellipsis) > width)
        kept.chop(1);
    return kept + ellipsis;
}

void TabularText::draw(QPainter &painter, const QRectF &box, Qt::Alignment alignment, const QString &text) const
{
    const qreal total = width(text);
    // Left is the default. Nothing is clipped here: right-aligned text wider than the box starts
    // to the left of it.
    qreal x = box.left();
    if (alignment & Qt::AlignRight)
        x = box.right() - total;
    else if (alignment & Qt::AlignHCenter)
        x = box.left() + (box.width() - total) / 2;
    // drawText() takes a baseline, so the ascent is added to the centred top: a font of height 20
    // and ascent 15 in a box of 30 gives top + 5 + 15.
    const qreal baseline = box.top() + (box.height() - metrics_.height()) / 2 + metrics_.ascent();
    for (const QString &piece : pieces(text)) {
        const qreal cell = advance(piece);
        // A digit sits in the middle of its cell.
        const qreal inset = (cell - metrics_.horizontalAdvance(piece)) / 2;
        painter.drawText(QPointF(x + inset, baseline), piece);
        x += cell;
    }
}

} // namespace tavrin
