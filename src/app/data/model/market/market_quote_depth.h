#pragma once

#include "app/data/model/market/market_quote_depth_item.h"
#include "app/dataSdk/enums/market_type_enum.h"
#include "app/dataSdk/enums/wire_enum.h"
#include "app/utils/json/json_value.h"

#include <QList>
#include <QString>

#include <optional>

namespace tavrin {

// One order book: the content of every depth frame of the realtime market
// data. The frame carries its sides under "ask" and "bid"; the writer
// names them "asks" and "bids".
struct MarketQuoteDepth {
    WireEnum<MarketTypeEnum> marketType{0}; // required: a frame without a market cannot be routed
    QString ticker{};
    QList<MarketQuoteDepthItem> asks{}; // required list, in frame order
    QList<MarketQuoteDepthItem> bids{}; // required list, in frame order
    std::optional<QString> time{};      // the value's text form

    static MarketQuoteDepth fromJson(const JsonObject &json);
    JsonObject toJson() const;
};

} // namespace tavrin
