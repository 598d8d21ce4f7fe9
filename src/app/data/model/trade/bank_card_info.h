#pragma once

#include "app/utils/ids/user_id.h"
#include "app/utils/json/json_value.h"

#include <QString>

namespace tavrin {

// The user's bound bank card, as the older API answers it. Every key is a
// required JSON string.
struct BankCardInfo {
    QString id{};
    UserId userId{};
    QString bankCountry{};
    QString bankCity{};
    QString bankName{};
    QString bankAddress{};
    QString swiftCode{};
    QString bankAccount{};
    QString holderName{};
    QString holderAddress{};
    QString status{};

    static BankCardInfo fromJson(const JsonObject &json);
    JsonObject toJson() const;
};

} // namespace tavrin
