#pragma once

#include "app/data/model/market/depth_volume.h"
#include "app/utils/decimal/decimal.h"
#include "app/utils/json/json_value.h"

#include <QString>

#include <optional>

namespace tavrin {

// One price level of an order book. The price ladder also builds empty
// levels (price 0, no volume).
struct MarketQuoteDepthItem {
    Decimal price{};                 // required: a number or a decimal text
    std::optional<DepthVolume> volume{}; // the value's text form, decoded
    // price.toString(), when the frame's reader had it already (the frame
    // wrote the price so) and kept it from the frame's bytes; null when
    // not known. Whoever sets another price clears it.
    QString priceText{};

    // The price's plain text: the one kept from the frame, else written.
    QString priceString() const { return priceText.isNull() ? price.toString() : priceText; }
    // The volume's text as it came; empty without one.
    QString volumeText() const { return volume ? volume->text() : QString(); }

    static MarketQuoteDepthItem fromJson(const JsonObject &json);
    JsonObject toJson() const;

    // The text kept is the price's own: two levels are equal by price and
    // volume alone.
    friend bool operator==(const MarketQuoteDepthItem &a, const MarketQuoteDepthItem &b)
    {
        return a.price == b.price && a.volume == b.volume;
    }
};

} // namespace tavrin
