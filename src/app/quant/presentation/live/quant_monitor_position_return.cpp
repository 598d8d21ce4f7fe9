/*
 * Multiplies before the one division, so that only the final quotient is cut: a profit of 5 on a
 * cost of 40 gives 12.5.
 */
#include "app/quant/presentation/live/quant_monitor_position_return.h"

namespace tavrin {

std::optional<Decimal> quantMonitorPositionReturn(const std::optional<Decimal> &profit,
                                                  const std::optional<Decimal> &cost)
{
    if (!profit || !cost || cost->sign() <= 0)
        return std::nullopt;
    return (*profit * Decimal::fromInt64(100)).divide(*cost, 12);
}

} // namespace tavrin
