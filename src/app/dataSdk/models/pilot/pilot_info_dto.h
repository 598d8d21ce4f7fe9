#pragma once

#include "app/dataSdk/enums/open_pilot_status_enum.h"
#include "app/dataSdk/enums/use_status_enum.h"
#include "app/dataSdk/enums/wire_enum.h"
#include "app/utils/decimal/decimal.h"
#include "app/utils/ids/pilot_id.h"
#include "app/utils/ids/user_id.h"
#include "app/utils/json/json_value.h"

#include <QString>

#include <optional>

namespace tavrin {

// The signed-in user's own pilot settings.
struct PilotInfoDTO {
    std::optional<PilotId> pilotId{};
    std::optional<UserId> userId{};
    std::optional<QString> pilotNickname{};
    std::optional<QString> pilotDescription{};
    // 0 enabled (the pilot switch is on), 1 disabled
    std::optional<WireEnum<UseStatusEnum>> pilotStatus{};
    std::optional<Decimal> sharingRate{};
    std::optional<WireEnum<OpenPilotStatusEnum>> openPilotStatus{};
    std::optional<qint64> uStatus{};
    // the server also sends uStatus in lower case; kept apart
    std::optional<qint64> ustatus{};

    static PilotInfoDTO fromJson(const JsonObject &json);
    JsonObject toJson() const;
};

} // namespace tavrin
