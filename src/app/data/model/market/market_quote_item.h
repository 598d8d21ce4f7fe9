#pragma once

#include "app/data/model/market/feed_volume.h"
#include "app/dataSdk/enums/market_type_enum.h"
#include "app/dataSdk/enums/wire_enum.h"
#include "app/utils/decimal/decimal.h"
#include "app/utils/json/json_value.h"
#include "app/utils/model/utc_str_to_local.h"

#include <QString>

namespace tavrin {

// One quote: the content of every quote frame of the realtime market data,
// so every live price passes through its reader.
struct MarketQuoteItem {
    WireEnum<MarketTypeEnum> marketType{0}; // an unknown code keeps its number
    QString ticker{};
    // Milliseconds since the epoch (UTC); the current time when the frame
    // has none or an unreadable one.
    qint64 time = 0;
    Decimal change{};
    Decimal percent{};
    FeedVolume volume{QStringLiteral("0")}; // its text as it came, decoded
    qint64 number = 0;
    Decimal high{};
    Decimal low{};
    Decimal ask{};
    Decimal bid{};
    Decimal close{};
    Decimal open{};
    FeedVolume quoteVolume{QStringLiteral("0")}; // not written

    // marketType and ticker are required; every decimal must come as a JSON
    // string holding a decimal number, and gives 0 when absent.
    static MarketQuoteItem fromJson(const JsonObject &json, const NowSource &now = {});
    // The time as ISO-8601 text in the system zone, the decimals as their
    // texts.
    JsonObject toJson() const;
};

} // namespace tavrin
