/*
 * Works out the card grid of a quote list from its width, and picks the row style of a market.
 * cardSize relies on columns for its count, so the two agree for the same width.
 */
#include "app/modules/market/list/view_models/market_list_layout.h"

#include "app/services/page/page_service.h"

#include <algorithm>
#include <cmath>

namespace tavrin {

double MarketListLayout::maxCardWidth(double gridWidth)
{
    if (gridWidth >= 1500)
        return 250;
    if (gridWidth >= 1180)
        return 270;
    return 310;
}

double MarketListLayout::cardHeight(MarketType market)
{
    return market == MarketType::forex ? 184 : 188;
}

int MarketListLayout::columns(double gridWidth)
{
    // A width of 1000 leaves 968, and 980 / 322 rounds up to 4 columns of 233 each; 3 columns
    // would need cards of about 315, over the limit of 310.
    const double usable = gridWidth - 2 * gridSideInset;
    if (usable <= 0)
        return 1;
    // As many columns as keep every card within its widest.
    return std::max(1, int(std::ceil((usable + gridSpacing) / (maxCardWidth(gridWidth) + gridSpacing))));
}

QSizeF MarketListLayout::cardSize(double gridWidth, MarketType market)
{
    const int count = columns(gridWidth);
    const double usable = std::max(0.0, gridWidth - 2 * gridSideInset);
    return {std::max(0.0, (usable - gridSpacing * (count - 1)) / count), cardHeight(market)};
}

std::optional<QuoteRowStyle> MarketListLayout::rowStyle(const PageService *pages, MarketType market)
{
    if (!pages)
        return std::nullopt;
    // The first style that matches wins, so v1 goes before v2 and v2 before v3.
    if (pages->checkMarketListStyleV1(market))
        return QuoteRowStyle::v1;
    if (pages->checkMarketListStyleV2(market))
        return QuoteRowStyle::v2;
    if (pages->checkMarketListStyleV3(market))
        return QuoteRowStyle::v3;
    return std::nullopt;
}

} // namespace tavrin
