#pragma once

#include "app/data/model/chat/message_ext.h"

#include <QString>

#include <optional>

namespace tavrin {

// The extension of a stored chat message, or nothing for the empty text
// and for any text that is not the JSON object of a `MessageExt`.
std::optional<MessageExt> parseMsgExt(const QString &extension);

// Whether the extension mentions the signed-in user: false without a
// readable extension or without a signed-in user id; else true when some
// mention's user id equals the id as text.
bool isAt(const QString &extension, const std::optional<QString> &signedInUserId);

} // namespace tavrin
