#pragma once

#include "app/utils/json/json_value.h"

#include <QString>

#include <optional>

namespace tavrin {

// The bank card to bind.
struct BankSaveDTO {
    std::optional<QString> country{}; // the page gives it no value
    std::optional<QString> countryText{}; // the chosen bank's country
    std::optional<QString> countryCode{};
    std::optional<QString> city{}; // the page gives it no value
    std::optional<QString> cityText{};
    std::optional<QString> bankName{};
    std::optional<QString> address{};
    std::optional<QString> swiftCode{}; // the chosen bank's code
    std::optional<QString> account{}; // the account number entered
    std::optional<QString> holderName{};
    std::optional<QString> holderAddress{};
    std::optional<JsonValue> user{}; // the page gives it no value

    JsonObject toJson() const;
};

} // namespace tavrin
