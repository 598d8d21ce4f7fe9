#pragma once

#include "app/utils/json/json_value.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

namespace tavrin {

// The normalised content of an inbound chat frame (social or support).
// Servers spell the same field in several ways; each field takes the
// first present of its alias keys, and an empty text counts as missing.
struct WsChatContent {
    std::optional<QString> roomId;
    std::optional<QString> text;
    std::optional<QString> clientMsgId;
    std::optional<QString> replyTo;
    std::optional<QString> messageId;
    std::optional<QString> senderId;
    std::optional<QString> targetUserId;
    std::optional<QDateTime> sendTime;
    std::optional<qint64> unreadCount;
    std::optional<QString> sessionId;
    std::optional<qint64> chatMsgType;
    QList<JsonObject> attachments;
    // The merged map the fields were read from: the frame, its content's
    // keys over it, and a JSON message body's keys over those.
    JsonObject raw;

    // Throws FormatException for a send time beyond the range of a date-time.
    static WsChatContent fromEnvelope(const JsonObject &frame);

    // The text to store as the message.
    QString displayMessage() const;
    std::optional<QString> coverUrl() const;
    qint64 width() const;
    qint64 height() const;
    // `raw` as compact JSON text.
    QString extendJson() const;

private:
    std::optional<QString> firstAttachmentValue(const QStringList &keys) const;
    const JsonValue *firstAttachmentRaw(const QString &key) const;
    qint64 dimension(const QString &key) const;
};

} // namespace tavrin
