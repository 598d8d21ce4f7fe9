#pragma once

#include "app/utils/decimal/decimal.h"
#include "app/utils/json/json_value.h"
#include "app/utils/model/utc_str_to_local.h"

#include <QDateTime>
#include <QString>

#include <optional>

namespace tavrin {

// One candle of the candle list.
struct KlineResponseDTO {
    std::optional<QString> ticker{};
    std::optional<Decimal> high{};
    std::optional<Decimal> low{};
    std::optional<Decimal> open{};
    std::optional<Decimal> close{};
    std::optional<Decimal> volume{};
    std::optional<Decimal> quoteVolume{};
    std::optional<Decimal> quote{};
    // The candle's open time under the key time, in milliseconds since the
    // epoch: a chart or a download of thousands of candles needs no local
    // conversion of each.
    std::optional<qint64> openTimeMs{};

    static KlineResponseDTO fromJson(const JsonObject &json, const NowSource &now = {});
    JsonObject toJson() const;
};

} // namespace tavrin
