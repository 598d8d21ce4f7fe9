#pragma once

#include "app/modules/home/widgets/marketplace/market_card_look.h"

#include <QString>

namespace tavrin {

class MarketCardGrid;

// The catalogue grid to assistive tools: a list whose items are the cards
// (named by their titles) and whose items' children are the three buttons
// the card paints, each pressable. Installed once; a grid calls it as it
// is made.
void installMarketCardAccessibility();
// Tells assistive tools, when any listen, that the cards changed or that
// the keyboard moved to a control.
void notifyMarketCardsChanged(MarketCardGrid *grid);
void notifyMarketCardFocus(MarketCardGrid *grid, const QString &id, MarketCardPart part);

} // namespace tavrin
