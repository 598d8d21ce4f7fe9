#pragma once

#include "app/utils/json/json_value.h"

#include <QDateTime>
#include <QString>

#include <optional>

namespace tavrin {

// One news article found by the global search.
struct SearchNewsVO {
    std::optional<QString> id{};
    std::optional<QString> path{};
    // publication time
    std::optional<QDateTime> time{};
    // the instruments the article names, as one text
    std::optional<QString> tickers{};
    // as one text
    std::optional<QString> keywords{};
    std::optional<QString> title{};
    std::optional<QString> description{};
    // the author's name
    std::optional<QString> createBy{};
    // image address
    std::optional<QString> coverImg{};
    std::optional<qint64> likeCount{};
    // the author's image address
    std::optional<QString> createAvatar{};

    static SearchNewsVO fromJson(const JsonObject &json);
    JsonObject toJson() const;
};

} // namespace tavrin
