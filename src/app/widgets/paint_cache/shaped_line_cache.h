#pragma once

#include <QRectF>
#include <QString>
#include <Qt>

class QFont;
class QPainter;
class QPointF;

namespace tavrin {

// Draws one line of text in the painter's font and pen as
// QPainter::drawText with Qt::TextSingleLine draws it (centred upright
// unless Qt::AlignTop or Qt::AlignBottom is asked for), elided at the
// right when it is wider than the box, from a line shaped
// once and kept. Views that repaint every display frame draw the same
// labels again and again, and shaping them anew was a large part of each
// paint. The text is always plain text. Each thread keeps its own lines.
void drawShapedLine(QPainter &painter, const QRectF &box, const QString &text, Qt::Alignment alignment = Qt::AlignLeft);

// The width of text as one line in font, never elided, and drawing that
// line with its top-left corner at a point: both from the same kept line,
// so a view that sizes its box by a changing text shapes each text once,
// and views showing the same text share it.
double shapedLineWidth(const QString &text, const QFont &font);
void drawShapedLineAt(QPainter &painter, const QPointF &topLeft, const QString &text);

// Lines the calling thread keeps now, and lines it has shaped so far
// (tests).
qsizetype shapedLinesKept();
qsizetype shapedLinesShaped();

} // namespace tavrin
