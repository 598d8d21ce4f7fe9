#pragma once

#include <QString>

namespace tavrin {

// The shortest text that reads back as the same double, with ".0" kept on
// whole numbers (1.0, 0.5, 1e-7, 1.5e-7, 1e+21, -0.0), and "NaN",
// "Infinity" or "-Infinity" for the values that have no digits.
QString doubleText(double value);

} // namespace tavrin
