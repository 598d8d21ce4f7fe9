#pragma once

#include <QRectF>
#include <QString>
#include <Qt>

class QPainter;

namespace tavrin {

// Draws one line of text in the painter's font and pen as
// QPainter::drawText with Qt::TextSingleLine draws it (centred upright
// unless Qt::AlignTop or Qt::AlignBottom is asked for), elided at the
// right when it is wider than the box, from a line shaped
// once and kept. Views that repaint every display frame draw the same
// labels again and again, and shaping them anew was a large part of each
// paint. The text is always plain text. For the UI thread only.
void drawShapedLine(QPainter &painter, const QRectF &box, const QString &text, Qt::Alignment alignment = Qt::AlignLeft);

// Lines kept now (tests).
qsizetype shapedLinesKept();

} // namespace tavrin
