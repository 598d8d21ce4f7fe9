#pragma once

class QFont;
class QWidget;

namespace tavrin {

// The desktop text scale of a subtree: set on its root, it scales the text
// of every view inside it from the sizes they were given.

// Sets the factor on the root and scales the root and every view inside
// it that has a font of its own; 1 gives them back their own sizes.
void applyTextScale(QWidget &root, double factor);

// Gives the view the font, scaled by the factor of the subtree it is in;
// views that restyle themselves set their fonts through this.
void setScaledFont(QWidget &widget, const QFont &font);

// The factor of the nearest scaled subtree around the view, else 1.
double textScaleOf(const QWidget *widget);

} // namespace tavrin
