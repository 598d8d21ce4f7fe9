#pragma once

#include "app/dataSdk/enums/pilot_ranking_category_enum.h"
#include "app/dataSdk/enums/wire_enum.h"
#include "app/utils/ids/user_id.h"
#include "app/utils/json/json_value.h"

#include <QString>

#include <optional>

namespace tavrin {

// The leader of one ranking category (the pilot home's heat map).
struct PilotHomeLeaderListItemVO {
    std::optional<WireEnum<PilotRankingCategoryEnum>> rankingType{};
    std::optional<UserId> userId{};
    std::optional<QString> userName{};
    std::optional<QString> avatarUrl{};

    static PilotHomeLeaderListItemVO fromJson(const JsonObject &json);
    JsonObject toJson() const;
};

} // namespace tavrin
