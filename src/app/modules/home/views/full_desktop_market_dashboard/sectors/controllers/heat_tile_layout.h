#pragma once

#include "app/modules/home/views/full_desktop_market_dashboard/sectors/controllers/market_heat_item.h"

#include <QList>
#include <QRectF>
#include <QSizeF>

#include <utility>

namespace tavrin {

using HeatTile = std::pair<MarketHeatItem, QRectF>;

// The treemap of the items over an area of the size: heaviest by the
// metric first (equal weights keep the list's order), each rectangle's
// area following its weight.
QList<HeatTile> heatTileLayout(const QList<MarketHeatItem> &items, const QString &metric, const QSizeF &size);

// One step of the treemap: the items (in weight order) split into two
// groups near half the total weight, the rectangle cut across its longer
// side by the first group's share, each group placed in its part.
void splitHeatTiles(const QList<MarketHeatItem> &items, const QString &metric, const QRectF &rect,
                    QList<HeatTile> &out);

// Where a tile's rectangle is drawn: its corner, one pixel smaller each
// way (at least 1), which leaves a line between neighbours.
QRectF heatTileBox(const QRectF &rect);

} // namespace tavrin
