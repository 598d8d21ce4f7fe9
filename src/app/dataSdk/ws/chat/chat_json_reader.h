#pragma once

#include "app/utils/json/json_value.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace tavrin {

// The lenient readers of inbound chat frames: any value is accepted and a
// value of no use gives none, so a frame of an unexpected shape loses the
// fields concerned, not the whole message.
namespace ChatJsonReader {

// The value's text form (numbers as written, booleans as true/false,
// objects and lists as compact JSON); none for null, and the empty text
// counts as none.
std::optional<QString> stringValue(const JsonValue *value);
// The value of the first key present with a value other than null.
const JsonValue *firstValue(const JsonObject &map, const QStringList &keys);
// The text of the first present key; an object or a list there gives none
// (later keys are not tried).
std::optional<QString> firstString(const JsonObject &map, const QStringList &keys);
// An integer as it is, another number cut toward zero, a text by
// parseChatInteger; anything else gives none.
std::optional<qint64> integerValue(const JsonValue *value);
// The JSON object a text encodes, or none.
std::optional<JsonObject> tryDecodeMap(const std::optional<QString> &text);
// The elements of a list that are objects; the empty list for a non-list.
QList<JsonObject> attachmentList(const JsonValue *value);
// An epoch count (up to 10 digits seconds, more milliseconds) or an ISO
// 8601 text, as local time; none otherwise. Throws FormatException for a
// count beyond the range of a date-time.
std::optional<QDateTime> parseDate(const JsonValue *value);

} // namespace ChatJsonReader
} // namespace tavrin
