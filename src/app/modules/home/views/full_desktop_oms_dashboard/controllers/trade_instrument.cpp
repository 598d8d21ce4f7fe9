/*
 * Joins a market type's wire value and a ticker into one key.
 */
#include "app/modules/home/views/full_desktop_oms_dashboard/controllers/trade_instrument.h"

namespace tavrin {

QString TradeInstrument::quoteKey() const { return enumEntry(marketType).value.toString() + u':' + ticker; }

} // namespace tavrin
