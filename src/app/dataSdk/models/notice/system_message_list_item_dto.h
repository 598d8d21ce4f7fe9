#pragma once

#include "app/dataSdk/enums/notification_type_enum.h"
#include "app/dataSdk/enums/wire_enum.h"
#include "app/utils/json/json_value.h"

#include <QDateTime>
#include <QString>

#include <optional>

namespace tavrin {

// One system message of the notice centre.
struct SystemMessageListItemDTO {
    std::optional<QString> id{};
    std::optional<QString> title{};
    // JSON text of an object holding the template's parameters
    std::optional<QString> content{};
    std::optional<WireEnum<NotificationTypeEnum>> type{};
    // selects the template that renders the message
    std::optional<qint64> tplType{};
    // id of the object the message is about
    std::optional<QString> relatedId{};
    // 1 when read
    std::optional<qint64> readStatus{};
    std::optional<QDateTime> gmtCreate{};

    static SystemMessageListItemDTO fromJson(const JsonObject &json);
    JsonObject toJson() const;
};

} // namespace tavrin
