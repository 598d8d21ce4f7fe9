#pragma once

#include "app/utils/json/json_value.h"

#include <QDateTime>

#include <optional>

namespace tavrin {

// The filter of the wallet records and their total.
struct TransferQueryDTO {
    std::optional<qint64> type{}; // enum WalletRecordTypeEnum; no value asks for every kind
    std::optional<qint64> coinType{}; // enum CoinTypeEnum
    std::optional<qint64> walletType{}; // enum WalletTypeEnum
    std::optional<QDateTime> startTime{};
    std::optional<QDateTime> endTime{};

    JsonObject toJson() const;
};

} // namespace tavrin
