#pragma once

#include "app/utils/json/json_value.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace tavrin {

// One card of the calendar home.
struct HomeItem {
    // a count carried as text
    std::optional<QString> number{};
    // icon addresses
    std::optional<QStringList> icons{};

    static HomeItem fromJson(const JsonObject &json);
    JsonObject toJson() const;
};

} // namespace tavrin
