#pragma once

class QWidget;

namespace tavrin {

// Scales the text of a view and of every view inside it by a factor of
// the sizes they were first seen with; 1 gives them back their own sizes.
void applyTextScale(QWidget &root, double factor);

} // namespace tavrin
