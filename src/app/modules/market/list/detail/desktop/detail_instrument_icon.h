#pragma once

#include "app/data/model/market/market_list_item.h"
#include "app/dataSdk/enums/market_type.h"

#include <QRectF>

class QPainter;
class QWidget;

namespace tavrin {

class DetailAvatarImages;

// The instrument's picture on the detail page: a forex pair's two flags,
// the logo in a circle, or, until a logo arrives or without one, a tile
// with the instrument's first letter (rounded square or circle).
void drawDetailInstrumentIcon(QPainter &painter, const QWidget *context, const QRectF &box, MarketType market,
                              const MarketListItem &item, DetailAvatarImages &images, bool circleTile);

} // namespace tavrin
