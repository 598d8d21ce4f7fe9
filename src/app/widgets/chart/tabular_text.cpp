#include "app/widgets/chart/tabular_text.h"

#include <QPainter>
#include <QStringList>

#include <algorithm>

namespace tavrin {

namespace {

bool isAsciiDigit(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }

// The text cut into single digits and runs of other characters.
QStringList pieces(const QString &text)
{
    QStringList out;
    for (const QChar c : text) {
        if (isAsciiDigit(c) || out.isEmpty() || isAsciiDigit(out.last().back()))
            out.append(QString(c));
        else
            out.last() += c;
    }
    return out;
}

} // namespace

TabularText::TabularText(const QFont &font) : font_(font), metrics_(font)
{
    for (char digit = '0'; digit <= '9'; ++digit)
        digitWidth_ = std::max(digitWidth_, piece(QString(QLatin1Char(digit))).width);
}

const TabularText::Piece &TabularText::piece(const QString &text) const
{
    auto found = pieces_.find(text);
    if (found == pieces_.end()) {
        Piece shaped{QStaticText(text), metrics_.horizontalAdvance(text)};
        shaped.text.setTextFormat(Qt::PlainText);
        shaped.text.setPerformanceHint(QStaticText::AggressiveCaching);
        shaped.text.prepare(QTransform(), font_);
        found = pieces_.insert(text, std::move(shaped));
    }
    return *found;
}

qreal TabularText::advance(const QString &text) const
{
    return text.size() == 1 && isAsciiDigit(text[0]) ? digitWidth_ : piece(text).width;
}

qreal TabularText::width(const QString &text) const
{
    qreal total = 0;
    for (const QString &part : pieces(text))
        total += advance(part);
    return total;
}

QString TabularText::fitted(const QString &text, qreal width, TextOverflow overflow) const
{
    if (overflow == TextOverflow::clip || this->width(text) <= width)
        return text;
    const QString ellipsis(QChar(0x2026));
    QString kept = text;
    while (!kept.isEmpty() && this->width(kept + ellipsis) > width)
        kept.chop(1);
    return kept + ellipsis;
}

void TabularText::draw(QPainter &painter, const QRectF &box, Qt::Alignment alignment, const QString &text) const
{
    const qreal total = width(text);
    qreal x = box.left();
    if (alignment & Qt::AlignRight)
        x = box.right() - total;
    else if (alignment & Qt::AlignHCenter)
        x = box.left() + (box.width() - total) / 2;
    const qreal top = box.top() + (box.height() - metrics_.height()) / 2;
    painter.setFont(font_);
    for (const QString &part : pieces(text)) {
        const Piece &shaped = piece(part);
        const qreal cell = advance(part);
        // A digit sits in the middle of its cell.
        painter.drawStaticText(QPointF(x + (cell - shaped.width) / 2, top), shaped.text);
        x += cell;
    }
}

} // namespace tavrin
