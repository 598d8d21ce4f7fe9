#pragma once

#include <QString>

namespace tavrin {

// How QuantDecimal::align picks a multiple of its step when the value lies
// between two of them.
enum class QuantRounding {
    floor,    // toward negative infinity
    ceiling,  // toward positive infinity
    halfUp,   // to the nearest; a tie goes away from zero
    halfEven, // to the nearest; a tie goes to the even neighbour
};

// "QuantRounding." followed by the mode's name, e.g. "QuantRounding.halfUp".
QString toString(QuantRounding mode);

} // namespace tavrin
