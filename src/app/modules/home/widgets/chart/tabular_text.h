#pragma once

#include "app/modules/home/widgets/financial_text/text_line_limit.h"

#include <QFontMetricsF>
#include <QRectF>
#include <QString>

class QPainter;

namespace tavrin {

// One line of text whose digits all take the width of the widest digit of
// the font, so that a number keeps its width while its digits change. The
// font's own tabular figures would do this, but this Qt cannot ask for font
// features.
class TabularText {
public:
    explicit TabularText(const QFontMetricsF &metrics);

    qreal width(const QString &text) const;
    // The text cut with "…" until it fits the width (whole when it fits or
    // the overflow clips).
    QString fitted(const QString &text, qreal width, TextOverflow overflow) const;
    // Draws the text in the box, vertically centred, horizontally by the
    // alignment (already made visual for the layout direction).
    void draw(QPainter &painter, const QRectF &box, Qt::Alignment alignment, const QString &text) const;

private:
    qreal advance(const QString &piece) const;

    QFontMetricsF metrics_;
    qreal digitWidth_ = 0;
};

} // namespace tavrin
