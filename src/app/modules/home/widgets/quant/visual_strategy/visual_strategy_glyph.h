#pragma once

#include "app/modules/home/widgets/quant/visual_strategy/controllers/visual_node_look.h"

#include <QColor>
#include <QIcon>
#include <QPainter>

namespace tavrin {

// Draws a glyph in one colour on a square of the given side at the
// painter's origin.
void paintVisualGlyph(QPainter &painter, Icon glyph, const QColor &color, qreal side);

} // namespace tavrin
