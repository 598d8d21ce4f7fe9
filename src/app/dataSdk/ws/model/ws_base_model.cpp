/*
 * Reads and writes the envelope around a frame's content for every WsBaseModel, whatever its
 * content type. Only action, msgType and an object under content are enforced here, by throwing
 * FormatException; the user ids may be absent. The template runs the content factory before the
 * header checks, so a content failure is the one reported when both are bad.
 */
#include "app/dataSdk/ws/model/ws_base_model.h"

#include "app/dataSdk/model/envelope_read_failure.h"
#include "app/utils/errors/exceptions.h"
#include "app/utils/model/json_text_form.h"

namespace tavrin {

namespace {

// A missing key, a value that is not an integer and an integer that does not fit 64 bits all end
// in the same exception.
qint64 requiredInteger(const JsonObject &frame, QStringView key)
{
    const JsonValue *value = frame.find(key);
    if (value && value->isInteger()) {
        if (const std::optional<qint64> integer = value->asNumber().toInt64())
            return *integer;
    }
    throw FormatException(QStringLiteral("frame field \"%1\" is not an integer").arg(key));
}

// Treats an explicit null like an absent key; other values are turned into text, so a numeric id
// is accepted.
std::optional<QString> optionalText(const JsonObject &frame, QStringView key)
{
    const JsonValue *value = frame.find(key);
    if (!value || value->isNull())
        return std::nullopt;
    return jsonTextForm(*value);
}

JsonValue textOrNull(const std::optional<QString> &text)
{
    return text ? JsonValue(*text) : JsonValue();
}

} // namespace

WsFrameHeader WsFrameHeader::read(const JsonObject &frame)
{
    WsFrameHeader header;
    header.timestamp = jsonTextForm(frame.value(u"timestamp"));
    header.action = requiredInteger(frame, u"action");
    header.fromUserId = optionalText(frame, u"fromUserId");
    header.targetUserId = optionalText(frame, u"targetUserId");
    header.msgType = requiredInteger(frame, u"msgType");
    // Falls back to the timestamp, so timestamp must be read first.
    header.msgId = optionalText(frame, u"msgId").value_or(header.timestamp);
    return header;
}

void WsFrameHeader::check(const JsonObject &frame)
{
    // Keep these in step with read(), in the same order: a frame lacking both fields must fail on
    // action in either.
    requiredInteger(frame, u"action");
    requiredInteger(frame, u"msgType");
}

JsonObject WsFrameHeader::toJson(JsonValue content) const
{
    JsonObject json;
    // Matches the seven keys appended below.
    json.reserve(7);
    json.append(QStringLiteral("action"), action);
    json.append(QStringLiteral("fromUserId"), textOrNull(fromUserId));
    json.append(QStringLiteral("targetUserId"), textOrNull(targetUserId));
    json.append(QStringLiteral("timestamp"), timestamp);
    json.append(QStringLiteral("msgType"), msgType);
    json.append(QStringLiteral("msgId"), msgId);
    json.append(QStringLiteral("content"), std::move(content));
    return json;
}

namespace wsframe {

JsonObject contentObject(const JsonObject &frame)
{
    const JsonValue *content = frame.find(u"content");
    if (!content || !content->isObject())
        throw FormatException(QStringLiteral("frame field \"content\" is not an object"));
    return content->asObject();
}

void reportUnreadable(const JsonObject &frame, const std::exception &error)
{
    logEnvelopeReadFailure(QStringLiteral("WsBaseModel"), frame, error);
}

} // namespace wsframe

} // namespace tavrin
