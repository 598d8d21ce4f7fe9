#pragma once

#include "app/utils/json/json_value.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace tavrin {

// The securitySetting section: privacy, notification and security
// switches.
struct SecuritySettingDTO {
    std::optional<bool> twoStep{};
    std::optional<QString> ip{};
    std::optional<QString> hostName{};
    std::optional<bool> acceptAdvertising{};
    std::optional<bool> acceptWaveWarning{};
    std::optional<bool> acceptBillNotice{};
    std::optional<bool> loginNotice{};
    std::optional<bool> focusPriceNotice{};
    std::optional<bool> tradingNotice{};
    std::optional<bool> exceptionLogin{};
    std::optional<bool> publicEmail{};
    std::optional<bool> publicInfo{};
    std::optional<bool> publicTradingHistory{};
    std::optional<bool> publicTrading{};
    std::optional<bool> isQuestionCompleted{}; // independent of questionCompleted
    std::optional<bool> friendSearch{};
    std::optional<bool> addFriend{};
    std::optional<bool> verificationFriend{};
    std::optional<QStringList> tradeOrderBy{};
    std::optional<bool> questionCompleted{}; // independent of isQuestionCompleted

    static SecuritySettingDTO fromJson(const JsonObject &json);
    JsonObject toJson() const;
};

} // namespace tavrin
