#pragma once

#include "app/data/chat_store/sql_value.h"

#include <QDateTime>
#include <QString>

#include <optional>

namespace tavrin {

struct ChatRecordCompanion;

// A stored chat message (a row of chatRecord). `id` is the local id (the
// clientMsgId of an own message), `serverId` the server's message id or
// empty, `channelId` the room.
struct ChatRecordData {
    QString id;
    QString serverId;
    QString channelId;
    QString senderId;
    QString receiverId;
    QString groupId;
    QString type;
    QString message;
    QString mediaUrl;
    QString mediaCoverUrl;
    qint64 width = 0;
    qint64 height = 0;
    QString replyId;
    QDateTime createTime;
    QString extend;
    bool isRead = false;
    bool isAtme = false;
    QString avatar;
    QString nickName;
    qint64 version = 0;
    qint64 uploadProgress = 0;
    bool uploadStatue = false;
    QString errorMsg;
    bool isReadVoice = false;

    static ChatRecordData fromRow(const SqlColumns &row);
    // The full row, every column given.
    ChatRecordCompanion toCompanion() const;
};

// A chat record row in which each column is given or absent: the form of
// inserts, partial updates and the chat events.
struct ChatRecordCompanion {
    std::optional<QString> id;
    std::optional<QString> serverId;
    std::optional<QString> channelId;
    std::optional<QString> senderId;
    std::optional<QString> receiverId;
    std::optional<QString> groupId;
    std::optional<QString> type;
    std::optional<QString> message;
    std::optional<QString> mediaUrl;
    std::optional<QString> mediaCoverUrl;
    std::optional<qint64> width;
    std::optional<qint64> height;
    std::optional<QString> replyId;
    std::optional<QDateTime> createTime;
    std::optional<QString> extend;
    std::optional<bool> isRead;
    std::optional<bool> isAtme;
    std::optional<QString> avatar;
    std::optional<QString> nickName;
    std::optional<qint64> version;
    std::optional<qint64> uploadProgress;
    std::optional<bool> uploadStatue;
    std::optional<QString> errorMsg;
    std::optional<bool> isReadVoice;

    // The given columns, in table order.
    SqlColumns columns() const;
};

} // namespace tavrin
