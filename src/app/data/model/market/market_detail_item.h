#pragma once

#include "app/data/model/market/feed_volume.h"
#include "app/utils/decimal/decimal.h"
#include "app/utils/json/json_value.h"

#include <QString>

#include <optional>

namespace tavrin {

// The ticker header of the market detail page, filled from the ticker
// detail answer and then from each quote.
struct MarketDetailItem {
    QString id{};
    QString name{};
    QString fullName{};
    QString ticker{};
    QString logo{};
    Decimal percent{};
    Decimal change{};
    Decimal ask{};
    Decimal bid{};
    Decimal high{};
    Decimal open{};
    Decimal close{};
    Decimal low{};
    FeedVolume volume{QStringLiteral("0")}; // its text as it came, decoded
    qint64 number = 0;
    bool isFocus = false; // the ticker is in the user's favourites
    // Not written. Without a precision prices use the general price format.
    std::optional<qint64> pricePrecision{};
    std::optional<Decimal> tickSize{};
    std::optional<Decimal> maxQty{};
    std::optional<Decimal> minAmount{};
    std::optional<Decimal> maxAmount{};
    // Decimal places of order quantities; whole units without one.
    std::optional<qint64> quantityPrecision{};

    // The empty header: empty texts, zeros, "0" volume, not a favourite.
    static MarketDetailItem initEmpty() { return MarketDetailItem{}; }
    JsonObject toJson() const;

    friend bool operator==(const MarketDetailItem &, const MarketDetailItem &) = default;
};

} // namespace tavrin
