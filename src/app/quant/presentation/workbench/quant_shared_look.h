#pragma once

#include <QColor>
#include <QRect>
#include <QString>

#include <functional>

class QPainter;

namespace tavrin {

// Paints a look that many controls share (the same text at the same size
// and colours) from a picture drawn once and kept in the application's
// pixmap cache: forms that show, hide or rebuild pages repaint the same
// looks often, and drawing text means shaping it anew each time. The key
// names everything the picture shows besides its size and pixel ratio;
// the picture is drawn on the background given (an opaque one is copied
// instead of blended).
void paintSharedLook(QPainter &painter, const QRect &box, const QString &key, const QColor &background, qreal ratio,
                     const std::function<void(QPainter &, const QRect &)> &draw);

} // namespace tavrin
