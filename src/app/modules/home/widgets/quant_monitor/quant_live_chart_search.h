#pragma once

#include "app/dataSdk/enums/market_type.h"
#include "app/dataSdk/models/market/ticker_list_item_dto.h"

#include <QList>
#include <QString>

#include <optional>

namespace tavrin {

// The product a live chart without the product's detail subscribes, found
// for its strategy's symbol in a ticker search.
struct QuantLiveChartProduct {
    QString ticker;
    MarketType channel = MarketType::forex;
    std::optional<qint64> pricePrecision;
};

// The search answer narrowed to the chart's market (every item without
// one), then to the items whose ticker is the symbol, else whose symbol
// is, case ignored: exactly one gives the product in the first channel of
// its market type; otherwise the text of why there is none.
struct QuantLiveChartMatch {
    std::optional<QuantLiveChartProduct> product;
    QString error;

    static QuantLiveChartMatch of(const QList<TickerListItemDTO> &items, std::optional<MarketType> market,
                                  const QString &symbol);
};

} // namespace tavrin
