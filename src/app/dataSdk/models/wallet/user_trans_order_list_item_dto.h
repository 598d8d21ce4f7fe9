#pragma once

#include "app/dataSdk/enums/coin_type_enum.h"
#include "app/dataSdk/enums/wire_enum.h"
#include "app/utils/json/json_value.h"
#include "app/utils/model/utc_str_to_local.h"
#include "app/utils/money/money.h"

#include <QDateTime>
#include <QString>

#include <optional>

namespace tavrin {

// One deposit or withdrawal.
struct UserTransOrderListItemDTO {
    std::optional<QString> id{};
    std::optional<WireEnum<CoinTypeEnum>> coinType{};
    std::optional<qint64> type{}; // 0 withdrawal, 1 deposit
    std::optional<qint64> status{};
    std::optional<Money> amount{}; // in the coin of coinType
    std::optional<QDateTime> gmtCreate{};

    static UserTransOrderListItemDTO fromJson(const JsonObject &json, const NowSource &now = {});
    JsonObject toJson() const;
};

} // namespace tavrin
