#pragma once

#include <QColor>
#include <QString>

namespace tavrin {

// A colour as a style sheet value, alpha included.
inline QString monitorCss(const QColor &color) { return color.name(QColor::HexArgb); }

} // namespace tavrin
