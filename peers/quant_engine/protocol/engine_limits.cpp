#include "quant_engine/protocol/engine_limits.h"

namespace tavrin {

QString EngineLimits::bridgeId()
{
    return QStringLiteral(TAVRIN_ZIV_BRIDGE_ID);
}

QStringList EngineLimits::capabilities()
{
    return {QStringLiteral("desktop.exact-json/1"), QStringLiteral("backtest.cash-long/1"),
            QStringLiteral("chart.studies/1")};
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
