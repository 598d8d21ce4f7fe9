#pragma once

#include "app/dataSdk/enums/notification_type_enum.h"
#include "app/dataSdk/enums/wire_enum.h"
#include "app/utils/json/json_value.h"

#include <QDateTime>
#include <QString>

namespace tavrin {

// One row of the notice centre, built by the notice centre from a system
// message.
struct NoticeResponseItem {
    // the message's id
    QString id{};
    // the sender's image address
    QString icon{};
    // set to true in place when the screen marks the row read
    bool isRead = false;
    // the decoded parameters of the message
    JsonObject content{};
    // the template code (the message's tplType)
    qint64 styleType = 0;
    QDateTime time{};
    // 0 when the message has none
    WireEnum<NotificationTypeEnum> type{0};
    // the sender's name ("System" when the message names none); not written
    QString name{};

    JsonObject toJson() const;
};

} // namespace tavrin
