#pragma once

#include "app/utils/json/json_value.h"

#include <QString>

namespace tavrin {

// A typing notice: who is typing, and whom it is told to.
struct WsEnteringActionResponse {
    QString senderId;
    QString receiverId;

    JsonObject toJson() const
    {
        JsonObject json;
        json.append(QStringLiteral("senderId"), senderId);
        json.append(QStringLiteral("receiverId"), receiverId);
        return json;
    }
};

} // namespace tavrin
