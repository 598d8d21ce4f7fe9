#pragma once

#include "app/utils/decimal/decimal.h"
#include "app/utils/ids/user_id.h"
#include "app/utils/json/json_value.h"

#include <QString>

#include <optional>

namespace tavrin {

// Body of the pilot settings update. The confirm button sends only what
// changed (nickname, description) and the entered rate; the pilot switch
// sends its new state alone, with every other key null.
struct PilotUpdateSettingDTO {
    // set by no sender: written as null
    std::optional<UserId> userId{};
    std::optional<QString> nickname{};
    std::optional<QString> description{};
    // null when the rate field is empty
    std::optional<Decimal> sharingRate{};
    // The pilot switch's new state, written under isEnabled and again under
    // enabled, so that the two keys never disagree.
    std::optional<bool> isEnabled{};

    JsonObject toJson() const;
};

} // namespace tavrin
