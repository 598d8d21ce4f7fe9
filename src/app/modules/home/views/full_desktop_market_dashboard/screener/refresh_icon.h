#pragma once

#include <QColor>
#include <QIcon>

namespace tavrin {

// The circular arrow of the market panels' reload buttons, in a colour.
QIcon marketRefreshIcon(const QColor &color);

} // namespace tavrin
