/*
 * Converts chat messages between three forms: a database row, the full ChatRecordData and the
 * ChatRecordCompanion with optional columns. Reads go from row to data through fromRow; writes go
 * from a companion through columns() into the INSERT and UPDATE statements built by
 * ChatStoreAccess. A new column has to be added to the table schema, both structs and all three
 * functions here.
 */
#include "app/data/chat_store/chat_record_data.h"

namespace tavrin {

// Columns are looked up by name, so their order in the SELECT does not matter, but the names must
// match the schema letter for letter.
ChatRecordData ChatRecordData::fromRow(const SqlColumns &row)
{
    const SqlRowReader r(row);
    ChatRecordData d;
    d.id = r.text(QStringLiteral("id"));
    d.serverId = r.text(QStringLiteral("serverId"));
    d.channelId = r.text(QStringLiteral("channelId"));
    d.senderId = r.text(QStringLiteral("senderId"));
    d.receiverId = r.text(QStringLiteral("receiverId"));
    d.groupId = r.text(QStringLiteral("groupId"));
    d.type = r.text(QStringLiteral("type"));
    d.message = r.text(QStringLiteral("message"));
    d.mediaUrl = r.text(QStringLiteral("mediaUrl"));
    d.mediaCoverUrl = r.text(QStringLiteral("mediaCoverUrl"));
    d.width = r.integer(QStringLiteral("width"));
    d.height = r.integer(QStringLiteral("height"));
    d.replyId = r.text(QStringLiteral("replyId"));
    // Stored as an INTEGER column and turned into a QDateTime by the reader; the isRead, isAtme,
    // uploadStatue and isReadVoice columns are integers read as flags in the same way.
    d.createTime = r.time(QStringLiteral("createTime"));
    d.extend = r.text(QStringLiteral("extend"));
    d.isRead = r.flag(QStringLiteral("isRead"));
    d.isAtme = r.flag(QStringLiteral("isAtme"));
    d.avatar = r.text(QStringLiteral("avatar"));
    d.nickName = r.text(QStringLiteral("nickName"));
    d.version = r.integer(QStringLiteral("version"));
    d.uploadProgress = r.integer(QStringLiteral("uploadProgress"));
    d.uploadStatue = r.flag(QStringLiteral("uploadStatue"));
    d.errorMsg = r.text(QStringLiteral("errorMsg"));
    d.isReadVoice = r.flag(QStringLiteral("isReadVoice"));
    return d;
}

ChatRecordCompanion ChatRecordData::toCompanion() const
{
    // Filled by position, so this order must be the member order of ChatRecordCompanion. Two
    // neighbours of the same type, such as senderId and receiverId, could be swapped without a
    // compile error, and a member left off the end would silently stay absent.
    return ChatRecordCompanion{id,       serverId,   channelId, senderId,      receiverId,     groupId,
                               type,     message,    mediaUrl,  mediaCoverUrl, width,          height,
                               replyId,  createTime, extend,    isRead,        isAtme,         avatar,
                               nickName, version,    uploadProgress, uploadStatue, errorMsg, isReadVoice};
}

// The names become SQL text as they stand, and their order fixes the numbering of the
// placeholders. An absent column is left out, which keeps the stored value in an update and takes
// the table default in an insert.
SqlColumns ChatRecordCompanion::columns() const
{
    SqlColumns c;
    addColumn(c, QStringLiteral("id"), id);
    addColumn(c, QStringLiteral("serverId"), serverId);
    addColumn(c, QStringLiteral("channelId"), channelId);
    addColumn(c, QStringLiteral("senderId"), senderId);
    addColumn(c, QStringLiteral("receiverId"), receiverId);
    addColumn(c, QStringLiteral("groupId"), groupId);
    addColumn(c, QStringLiteral("type"), type);
    addColumn(c, QStringLiteral("message"), message);
    addColumn(c, QStringLiteral("mediaUrl"), mediaUrl);
    addColumn(c, QStringLiteral("mediaCoverUrl"), mediaCoverUrl);
    addColumn(c, QStringLiteral("width"), width);
    addColumn(c, QStringLiteral("height"), height);
    addColumn(c, QStringLiteral("replyId"), replyId);
    addColumn(c, QStringLiteral("createTime"), createTime);
    addColumn(c, QStringLiteral("extend"), extend);
    addColumn(c, QStringLiteral("isRead"), isRead);
    addColumn(c, QStringLiteral("isAtme"), isAtme);
    addColumn(c, QStringLiteral("avatar"), avatar);
    addColumn(c, QStringLiteral("nickName"), nickName);
    addColumn(c, QStringLiteral("version"), version);
    addColumn(c, QStringLiteral("uploadProgress"), uploadProgress);
    addColumn(c, QStringLiteral("uploadStatue"), uploadStatue);
    addColumn(c, QStringLiteral("errorMsg"), errorMsg);
    addColumn(c, QStringLiteral("isReadVoice"), isReadVoice);
    return c;
}

} // namespace tavrin
