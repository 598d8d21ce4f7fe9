/*
 * Supplies the texts the engine announces about itself. They are also used for checking: hello
 * matches a client's required capabilities against this list, and checkProfile compares a
 * request's profile with the two names here.
 */
#include "quant_engine/protocol/engine_limits.h"

#include "quant_engine/strategy/strategy_capabilities.h"

namespace tavrin {

QString EngineLimits::bridgeId()
{
    // The macro must expand to a string literal, since QStringLiteral takes nothing else.
    return QStringLiteral(TAVRIN_ZIV_BRIDGE_ID);
}

QStringList EngineLimits::capabilities()
{
    QStringList all = {QStringLiteral("desktop.exact-json/1"), QStringLiteral("backtest.cash-long/1"),
                       QStringLiteral("chart.studies/1"), QStringLiteral("backtest.runs/1"),
                       QStringLiteral("signals.external-account/1"), QStringLiteral("signals.multisource/1"),
                       QStringLiteral("signals.indicators/1")};
    all.append(StrategyCapabilities::tokens());
    return all;
}

QString EngineLimits::profile()
{
    return QStringLiteral("tavrin.indicators/3");
}

QString EngineLimits::professionalProfile()
{
    return QStringLiteral("tavrin.indicators/4");
}

} // namespace tavrin
