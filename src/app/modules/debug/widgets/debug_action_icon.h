#pragma once

#include <QColor>
#include <QIcon>

namespace tavrin {

// The console's test buttons' icons, drawn in one colour.
enum class DebugActionIcon { refresh, networkCheck, linkOff, heart, clock };

QIcon debugActionIcon(DebugActionIcon kind, const QColor &color, qreal devicePixelRatio = 1);

} // namespace tavrin
