#pragma once

#include "app/utils/json/json_value.h"
#include "app/utils/model/utc_str_to_local.h"

#include <QDateTime>
#include <QString>

#include <optional>

namespace tavrin {

// The personalInfo section.
struct PersonalInfoDTO {
    std::optional<QString> email{};
    std::optional<QString> mobile{};
    std::optional<qint64> gender{}; // 1 male, 2 female
    std::optional<QString> description{};
    std::optional<QDateTime> birth{};
    std::optional<QString> title{};
    std::optional<QString> titleIcon{};
    std::optional<QString> backgroundImg{}; // profile background image address
    std::optional<QString> country{};
    std::optional<QString> countryText{};
    std::optional<QString> city{};
    std::optional<QString> cityText{};
    std::optional<QString> fansNumber{}; // a count carried as text
    std::optional<QString> focusNumber{}; // a count carried as text
    std::optional<QString> articleNumber{}; // a count carried as text

    static PersonalInfoDTO fromJson(const JsonObject &json, const NowSource &now = {});
    JsonObject toJson() const;
};

} // namespace tavrin
