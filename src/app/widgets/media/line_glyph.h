#pragma once

#include <QColor>
#include <QIcon>
#include <QRectF>

class QPainter;

namespace tavrin {

// The few line icons of the media and web pages, drawn with the painter in
// one colour inside the box (square boxes look best).
enum class LineGlyph { close, back, play, pause, brokenImage, globe, brokenLink, error };

void paintLineGlyph(QPainter &painter, const QRectF &box, LineGlyph glyph, const QColor &color);

// The glyph as an icon (for views that take a QIcon and tint it).
QIcon lineGlyphIcon(LineGlyph glyph, int side = 32);

} // namespace tavrin
