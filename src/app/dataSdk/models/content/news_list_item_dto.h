#pragma once

#include "app/utils/json/json_value.h"

#include <QDateTime>
#include <QString>

#include <optional>

namespace tavrin {

// One news article in a list.
struct NewsListItemDTO {
    std::optional<QString> id{};
    std::optional<QDateTime> time{};
    std::optional<QString> title{};
    std::optional<QString> description{};
    std::optional<QString> createBy{};
    // cover image address
    std::optional<QString> coverImg{};
    std::optional<qint64> likeCount{};
    std::optional<QString> createAvatar{};

    static NewsListItemDTO fromJson(const JsonObject &json);
    JsonObject toJson() const;
};

} // namespace tavrin
