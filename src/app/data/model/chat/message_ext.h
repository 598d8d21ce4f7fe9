#pragma once

#include "app/data/model/chat/at.h"
#include "app/utils/json/json_value.h"

#include <QList>

namespace tavrin {

// The extension payload of a chat message: the members it mentions. The
// composer writes it only when the message mentions someone.
struct MessageExt {
    QList<At> at{};

    static MessageExt fromJson(const JsonObject &json);
    JsonObject toJson() const;
};

} // namespace tavrin
