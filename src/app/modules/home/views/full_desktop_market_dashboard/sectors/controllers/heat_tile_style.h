#pragma once

#include "app/modules/home/views/full_desktop_market_dashboard/sectors/controllers/market_heat_item.h"

#include <QColor>
#include <QSizeF>
#include <QString>

namespace tavrin {

// How one heat-map tile looks for its change in percent and its size.
struct HeatTileStyle {
    // A change of 0 counts as rising.
    bool rising = true;
    // |percent| / 5, clamped to 0..1: 5 % or more is full strength.
    double intensity = 0;
    // How far the fill moves from the base towards the direction colour.
    double blend = 0.24;
    QColor fill;

    static HeatTileStyle of(double percent, bool dark);
};

// What a tile has room for, by its shorter side.
struct HeatTileContent {
    bool logo = false;
    bool ticker = false;
    bool change = false;
    // 10-point ticker and 9-point change rather than 7-point ones.
    bool largeType = false;
    double logoDiameter = 0;

    static HeatTileContent of(const QSizeF &tile);
};

// "+" for a rise (nothing for a fall), the percent with two decimals, "%".
QString heatPercentText(const Decimal &percent);

// A tile's hover text before translation: ticker, two spaces, name, a
// line break, the percent text and the traded amount without decimals.
QString heatTileTooltip(const MarketHeatItem &item);

} // namespace tavrin
