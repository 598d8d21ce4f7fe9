#pragma once

#include <QtGlobal>

namespace tavrin {

// The text JsonNumber::fromDouble gives a finite double (the shortest that
// reads back as the same value, "1.0", "0.5", "1e+21"), written into out
// without allocating: its length.
inline constexpr qsizetype jsonDoubleTextCapacity = 32;
qsizetype writeJsonDouble(double value, char (&out)[jsonDoubleTextCapacity]);

} // namespace tavrin
