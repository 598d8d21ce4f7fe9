#pragma once

#include "app/dataSdk/enums/market_type.h"
#include "app/modules/market/list/view_models/quote_flash.h"

#include <QSizeF>

#include <optional>

namespace tavrin {

class PageService;

// The sizes of a quote list: the compact rows and the desktop grid of cards.
struct MarketListLayout {
    static constexpr double gridSpacing = 12;
    static constexpr double gridSideInset = 16;
    static constexpr double gridBottomInset = 12;

    // The widest a card may be for the width the grid has.
    static double maxCardWidth(double gridWidth);
    static double cardHeight(MarketType market);
    // Columns of a grid whose cards are at most maxCardWidth wide, and the
    // size each card then takes.
    static int columns(double gridWidth);
    static QSizeF cardSize(double gridWidth, MarketType market);

    // The row style the broker chose for the market; none shows empty rows.
    static std::optional<QuoteRowStyle> rowStyle(const PageService *pages, MarketType market);
};

} // namespace tavrin
