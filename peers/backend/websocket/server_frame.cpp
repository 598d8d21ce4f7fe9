/*
 * Builds the envelope shared by the socket's frames and places the caller's content under its last
 * key.
 */
#include "backend/websocket/server_frame.h"

namespace tavrin {

QByteArray ServerFrame::bytes(qint64 action, qint64 msgType, JsonValue content, qint64 nowMs)
{
    // One text fills both time keys, so frames built in the same millisecond carry the same
    // "msgId".
    const QString now = QString::number(nowMs);
    return Json::compact(JsonObject{{QStringLiteral("action"), action},
                                    {QStringLiteral("fromUserId"), JsonValue()},
                                    {QStringLiteral("targetUserId"), JsonValue()},
                                    {QStringLiteral("timestamp"), now},
                                    {QStringLiteral("msgType"), msgType},
                                    {QStringLiteral("msgId"), now},
                                    {QStringLiteral("content"), std::move(content)}});
}

} // namespace tavrin
