/*
 * Turns a pane state into its fixed name, the same in every language. The switch has no default,
 * so a compiler that warns about unhandled enumerators can point out a new state.
 */
#include "candlegraph/secondary_state.h"

namespace tavrin {

QString secondaryStateName(SecondaryState state)
{
    switch (state) {
    case SecondaryState::MACD: return QStringLiteral("MACD");
    case SecondaryState::KDJ: return QStringLiteral("KDJ");
    case SecondaryState::RSI: return QStringLiteral("RSI");
    case SecondaryState::WR: return QStringLiteral("WR");
    case SecondaryState::CCI: return QStringLiteral("CCI");
    case SecondaryState::NONE: return QStringLiteral("NONE");
    case SecondaryState::ATR: return QStringLiteral("ATR");
    case SecondaryState::ADX: return QStringLiteral("ADX");
    case SecondaryState::PRO1: return QStringLiteral("PRO1");
    case SecondaryState::PRO2: return QStringLiteral("PRO2");
    }
    // Reached only by a value outside the enumerators; gives a null string.
    return {};
}

} // namespace tavrin
