/*
 * Builds a fixed instrument description around a given id. The id is not checked here;
 * QuantStrategyDraft::record validates the result as "Instrument".
 */
#include "app/quant/adapters/service/quant_placeholder_instrument.h"

namespace tavrin {

JsonObject quantPlaceholderInstrument(const QString &instrumentId)
{
    // Steps and minimums are decimal texts, not JSON numbers, so "0.01" stays exact.
    return JsonObject{{QStringLiteral("instrument_id"), instrumentId},
                      {QStringLiteral("quote_currency"), "USD"},
                      {QStringLiteral("price_step"), "0.01"},
                      {QStringLiteral("quantity_step"), "1"},
                      {QStringLiteral("minimum_quantity"), "1"},
                      {QStringLiteral("minimum_notional"), "0"},
                      {QStringLiteral("money_step"), "0.01"},
                      {QStringLiteral("timezone"), "UTC"},
                      {QStringLiteral("calendar_id"), "p1:no-market-driver"}};
}

} // namespace tavrin
