#pragma once

#include "theme/color_scheme.h"

#include <QRgb>

namespace tavrin {

// The role colours of the market screens that the kit's and the desktop's
// tables have no role for (ARGB). They sit on surfaces of their own and look
// alike in both schemes, so one set serves both; the roles that differ by
// scheme are in MarketSchemeRoleColors below. Rising and falling, buying and
// selling, gains and losses are the kit's rise and fall.
struct MarketRoleColors {
    // The detail page's order book: bids, buy positions, take-profit and
    // gains; asks, sell positions, stop-loss and losses.
    QRgb bookUp;
    QRgb bookDown;
    // The gold of a chosen favourite and of the quote row's marks.
    QRgb gold;
    // The trade button's fill and its label.
    QRgb tradeFill;
    QRgb onTradeFill;
    // The accents of the economic and the financial calendar.
    QRgb economicAccent;
    QRgb financialAccent;
    // The order form's market-order and limit-order accents.
    QRgb marketOrderAccent;
    QRgb limitOrderAccent;
    // The trade-result card on the desktop: its fill, border, text, muted
    // text and the boxes inside it; the compact card's shadow.
    QRgb resultCard;
    QRgb resultCardBorder;
    QRgb resultCardText;
    QRgb resultCardMuted;
    QRgb resultCardBox;
    QRgb compactResultCardShadow;
    // A quote card's metric tile in the light scheme (the dark one is a
    // faint white over the card).
    QRgb lightMetricTile;
    // The light that sweeps over a loading block (its alpha set along the
    // sweep).
    QRgb shimmer;
    // The sector heat tiles' rising and falling ends.
    QRgb heatTileRise;
    QRgb heatTileFall;
};

inline constexpr MarketRoleColors kMarketRoleColors{
    .bookUp = 0xFF50CFA0,
    .bookDown = 0xFFE96A86,
    .gold = 0xFFCBA65E,
    .tradeFill = 0xFF09D08C,
    .onTradeFill = 0xFF071A14,
    .economicAccent = 0xFF1E8E73,
    .financialAccent = 0xFF9A6B17,
    .marketOrderAccent = 0xFFFAB624,
    .limitOrderAccent = 0xFF00A6EE,
    .resultCard = 0xFF121E2B,
    .resultCardBorder = 0xFF344658,
    .resultCardText = 0xFFE6EDF3,
    .resultCardMuted = 0xFF8A9BB0,
    .resultCardBox = 0xFF182737,
    .compactResultCardShadow = 0x28000000,
    .lightMetricTile = 0xFFF7F2E8,
    .shimmer = 0xFFFFFFFF,
    .heatTileRise = 0xFF00A85F,
    .heatTileFall = 0xFFD84250,
};

constexpr const MarketRoleColors &marketRoleColors(Brightness)
{
    return kMarketRoleColors;
}

// The market screens' roles that differ by scheme.
struct MarketSchemeRoleColors {
    // The ground a sector heat tile's colour is mixed from.
    QRgb heatTileBase;
    // The candle strip's fill.
    QRgb candleStripFill;
};

inline constexpr MarketSchemeRoleColors kDarkMarketSchemeRoleColors{
    .heatTileBase = 0xFF101A26,
    .candleStripFill = 0xFF0D1722,
};

inline constexpr MarketSchemeRoleColors kLightMarketSchemeRoleColors{
    .heatTileBase = 0xFFF6F8FB,
    .candleStripFill = 0xFFF5F8FC,
};

constexpr const MarketSchemeRoleColors &marketSchemeRoleColors(Brightness brightness)
{
    return brightness == Brightness::dark ? kDarkMarketSchemeRoleColors : kLightMarketSchemeRoleColors;
}

} // namespace tavrin
