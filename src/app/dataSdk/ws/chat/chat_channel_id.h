#pragma once

#include <QString>

namespace tavrin {

// The id of the one-to-one room of two users: both ids read as integers,
// each in lower-case hexadecimal, the larger first, no separator; the
// empty text when either id is not an integer.
QString createChannelId(const QString &userId, const QString &otherUserId);

} // namespace tavrin
