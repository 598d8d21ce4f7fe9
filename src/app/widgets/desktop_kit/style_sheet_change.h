#pragma once

#include <QString>
#include <QWidget>

namespace tavrin {

// Sets the widget's style sheet when it differs from the one it has: a
// sheet set again polishes the widget and all its children again, even
// unchanged, which views that follow a live feed cannot afford.
inline void changeStyleSheet(QWidget &widget, const QString &sheet)
{
    if (widget.styleSheet() != sheet)
        widget.setStyleSheet(sheet);
}

} // namespace tavrin
