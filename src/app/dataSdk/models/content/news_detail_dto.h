#pragma once

#include "app/utils/json/json_value.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

namespace tavrin {

// One news article in full.
struct NewsDetailDTO {
    std::optional<QString> id{};
    std::optional<QString> path{};
    std::optional<QDateTime> time{};
    // a text here, not a number
    std::optional<QString> type{};
    std::optional<QString> title{};
    std::optional<QString> description{};
    std::optional<QString> createBy{};
    std::optional<QString> coverImg{};
    std::optional<qint64> likeCount{};
    std::optional<QString> createAvatar{};
    // the article's content blocks
    std::optional<QList<JsonObject>> content{};

    static NewsDetailDTO fromJson(const JsonObject &json);
    JsonObject toJson() const;
};

} // namespace tavrin
