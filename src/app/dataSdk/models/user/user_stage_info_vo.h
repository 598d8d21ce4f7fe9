#pragma once

#include "app/dataSdk/enums/stage_status_enum.h"
#include "app/dataSdk/enums/wire_enum.h"
#include "app/utils/json/json_value.h"

#include <QString>

#include <optional>

namespace tavrin {

// The state of one review stage.
struct UserStageInfoVO {
    std::optional<WireEnum<StageStatusEnum>> status{};
    std::optional<QString> code{}; // a value of StageCodeEnum, such as "KYC"
    std::optional<QString> remark{}; // the reviewer's reason
    std::optional<QString> errorData{};

    static UserStageInfoVO fromJson(const JsonObject &json);
    JsonObject toJson() const;
};

} // namespace tavrin
