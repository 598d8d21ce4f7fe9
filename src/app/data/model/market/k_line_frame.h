#pragma once

#include "app/utils/decimal/decimal.h"
#include "app/utils/json/json_value.h"

#include <QDateTime>
#include <QString>

namespace tavrin {

// A live candle update that the market detail page builds from each quote
// and broadcasts on the event bus for the candlestick logic.
struct KLineFrame {
    QString market{}; // market type name
    QString ticker{};
    QDateTime time{}; // time of the quote
    Decimal open{};
    Decimal close{};
    Decimal high{};
    Decimal low{};
    Decimal volume{};
    Decimal quoteVolume{};
    Decimal quote{};
    bool formKline = false; // false for frames built from quotes

    // Keys in the order "market", "ticker", "open", "close", "high", "low",
    // "formKline", "volume", "quoteVolume", "quote", "time"; the time as
    // ISO-8601 local text.
    JsonObject toJson() const;
};

} // namespace tavrin
