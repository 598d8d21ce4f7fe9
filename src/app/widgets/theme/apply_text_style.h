#pragma once

#include "theme/text_style.h"

class QWidget;

namespace tavrin {

// Gives a widget the style's font and, when the style sets one, its colour
// as the text colour.
void applyTextStyle(QWidget &widget, const TextStyle &style);

} // namespace tavrin
