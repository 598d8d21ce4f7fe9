#pragma once

#include <QRect>

class QWidget;

namespace tavrin {

// Scrolls the nearest scroll area above the widget so that the box (in the
// widget's coordinates) shows with a small margin: a painted control that
// takes the keyboard focus comes into sight as a real one would.
void marketScrollIntoView(QWidget *widget, const QRect &box);

} // namespace tavrin
