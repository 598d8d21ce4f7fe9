#pragma once

#include "app/utils/decimal/decimal.h"
#include "app/utils/ids/pilot_id.h"
#include "app/utils/ids/user_id.h"
#include "app/utils/json/json_value.h"

#include <QString>

#include <optional>

namespace tavrin {

// The pilot card of the copy-trade page.
struct PilotInfoVO {
    std::optional<UserId> userId{};
    std::optional<PilotId> pilotId{};
    std::optional<QString> userName{};
    std::optional<QString> avatar{};
    std::optional<QString> description{};
    std::optional<Decimal> sharingRate{};
    std::optional<qint64> followers{};
    std::optional<qint64> totalCopiers{};
    // the copy-trade page takes this flag first, then followed, then false
    std::optional<bool> isFollowed{};
    // the second key of the same flag, kept apart
    std::optional<bool> followed{};

    static PilotInfoVO fromJson(const JsonObject &json);
    JsonObject toJson() const;
};

} // namespace tavrin
