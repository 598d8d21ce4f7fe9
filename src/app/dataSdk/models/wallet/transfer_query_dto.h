#pragma once

#include "app/dataSdk/enums/coin_type_enum.h"
#include "app/dataSdk/enums/wallet_record_type_enum.h"
#include "app/dataSdk/enums/wallet_type_enum.h"
#include "app/dataSdk/enums/wire_enum.h"
#include "app/utils/json/json_value.h"

#include <QDateTime>

#include <optional>

namespace tavrin {

// The filter of the wallet records and their total.
struct TransferQueryDTO {
    std::optional<WireEnum<WalletRecordTypeEnum>> type{}; // no value asks for every kind
    std::optional<WireEnum<CoinTypeEnum>> coinType{};
    std::optional<WireEnum<WalletTypeEnum>> walletType{};
    std::optional<QDateTime> startTime{};
    std::optional<QDateTime> endTime{};

    JsonObject toJson() const;
};

} // namespace tavrin
