#pragma once

#include "app/dataSdk/enums/stage_status_enum.h"
#include "app/dataSdk/enums/wire_enum.h"
#include "app/utils/json/json_value.h"

#include <QString>

#include <optional>

namespace tavrin {

// The content of an account frame that reports a change of the account
// opening or of the pilot (lead trader) status. Every field may be absent.
struct AccountStatusChangeDTO {
    std::optional<qint64> status;
    std::optional<QString> remark;
    std::optional<qint64> currentOrder;
    std::optional<QString> currentStage;
    std::optional<WireEnum<StageStatusEnum>> currentStageStatus;

    // Integers must be JSON numbers (truncated toward zero); texts take the
    // text form of any value. Throws FormatException otherwise.
    static AccountStatusChangeDTO fromJson(const JsonObject &json);
    // Every key, in field order; absent values as null.
    JsonObject toJson() const;
};

} // namespace tavrin
