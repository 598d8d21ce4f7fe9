#pragma once

class QLayout;
class QWidget;

namespace tavrin {

// Puts `next` in the place of `old` in the layout, hides `old` and deletes
// it once the event loop is back, never at once: a restyle (a change of
// theme) runs inside Qt's pass over a list of every widget taken before it
// began, which would go on to reach a widget deleted in the middle of it.
void replaceWidgetLater(QLayout &layout, QWidget *old, QWidget *next);

} // namespace tavrin
