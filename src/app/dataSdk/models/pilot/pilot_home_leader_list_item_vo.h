#pragma once

#include "app/utils/json/json_value.h"

#include <QString>

#include <optional>

namespace tavrin {

// The leader of one ranking category (the pilot home's heat map).
struct PilotHomeLeaderListItemVO {
    // a PilotRankingCategoryEnum code
    std::optional<qint64> rankingType{};
    std::optional<QString> userId{};
    std::optional<QString> userName{};
    std::optional<QString> avatarUrl{};

    static PilotHomeLeaderListItemVO fromJson(const JsonObject &json);
    JsonObject toJson() const;
};

} // namespace tavrin
