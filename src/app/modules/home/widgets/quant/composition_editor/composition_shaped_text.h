#pragma once

#include <QFont>
#include <QSize>
#include <QString>

#include <memory>

class QPainter;
class QRect;
class QRectF;
class QTextLayout;

namespace tavrin {

// A text shaped once and broken into lines at any width after: the bounds
// QFontMetrics::boundingRect gives for the text in a box of that width
// with the flags given (alignment, tab expansion, word wrap). Measuring
// through QFontMetrics shapes the text anew at each width, and shaping is
// most of what laying a label out costs (Chinese through fallback fonts
// above all); breaking the kept glyphs into lines is cheap. The text is
// drawn from the same glyphs, as QPainter::drawText would draw it.
class CompositionShapedText {
public:
    CompositionShapedText(const QString &text, const QFont &font, int flags);
    ~CompositionShapedText();
    CompositionShapedText(const CompositionShapedText &) = delete;
    CompositionShapedText &operator=(const CompositionShapedText &) = delete;

    QSize bounds(int width);
    // Draws the text as QPainter::drawText(box, flags, text) draws it, with
    // the painter's pen, from the kept glyphs; the flags name the alignment
    // and word wrap. Returns false, drawing nothing, for a text or alignment
    // it cannot draw so (tabs, right-to-left parts, right alignment, a
    // justified line): the caller draws it through QPainter then.
    bool draw(QPainter &painter, const QRect &box, int flags);

private:
    // Breaks the text into lines of the width, placed as QPainter places
    // them, until the lines reach the height given; their bounds.
    QRectF lay(qreal width, bool wrap, qreal stopAt);

    QString text_;
    QFont font_;
    int flags_ = 0;
    // Empty when the text is measured through QFontMetrics instead: a text
    // with right-to-left parts (a measure lays it out without reordering,
    // which a kept layout cannot) or with length variants.
    std::unique_ptr<QTextLayout> layout_;
    bool begun_ = false;
    qreal leading_ = 0;
};

} // namespace tavrin
