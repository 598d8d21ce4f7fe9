#pragma once

#include "app/utils/json/json_value.h"

#include <QList>
#include <QString>

namespace tavrin {

// One mention in a chat message's extension.
struct At {
    QString userId;
    QString nickName;

    // Throws FormatException when either member is not a text.
    static At fromJson(const JsonObject &json);
    JsonObject toJson() const;

    friend bool operator==(const At &, const At &) = default;
};

// The extension of a chat message: {"at": [At, ...]}.
struct MessageExt {
    QList<At> at;

    // Throws FormatException when "at" is missing or not a list of objects.
    static MessageExt fromJson(const JsonObject &json);
    JsonObject toJson() const;

    friend bool operator==(const MessageExt &, const MessageExt &) = default;
};

} // namespace tavrin
