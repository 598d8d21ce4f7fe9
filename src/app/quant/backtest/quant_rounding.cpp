/*
 * Turns a rounding mode into its qualified name through one switch over compile-time string
 * literals.
 */
#include "app/quant/backtest/quant_rounding.h"

namespace tavrin {

QString toString(QuantRounding mode)
{
    switch (mode) {
    case QuantRounding::floor:
        return QStringLiteral("QuantRounding.floor");
    case QuantRounding::ceiling:
        return QStringLiteral("QuantRounding.ceiling");
    case QuantRounding::halfUp:
        return QStringLiteral("QuantRounding.halfUp");
    case QuantRounding::halfEven:
        return QStringLiteral("QuantRounding.halfEven");
    }
    // Reached only by a value outside the four enumerators, such as a cast integer; the result is
    // then a null QString.
    return {};
}

} // namespace tavrin
