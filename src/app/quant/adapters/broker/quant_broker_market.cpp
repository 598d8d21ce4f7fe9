/*
 * Builds the display text of an instrument from its ticker and name.
 */
#include "app/quant/adapters/broker/quant_broker_market.h"

namespace tavrin {

QString QuantBrokerTicker::label() const
{
    if (name.isEmpty() || name == ticker)
        return ticker;
    return ticker + QStringLiteral(" · ") + name;
}

} // namespace tavrin
