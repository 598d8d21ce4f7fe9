#pragma once

#include "app/utils/json/json_value.h"

#include <QString>

#include <optional>

namespace tavrin {

// One merchant of the maker information: the market maker or the data
// source.
struct MerchantSimpleDetailDTO {
    std::optional<QString> id{};
    std::optional<QString> userNumber{};
    std::optional<qint64> type{};
    std::optional<QString> shortName{};
    std::optional<QString> logo{};
    std::optional<QString> webSide{}; // the key is spelt webSide

    static MerchantSimpleDetailDTO fromJson(const JsonObject &json);
    JsonObject toJson() const;
};

} // namespace tavrin
