/*
 * Decides whether a message from the server may enter a room, by comparing its id with the room's
 * watermark held in memory.
 */
#include "app/data/chat_store/chat_history_retention_service.h"

#include "app/data/chat_store/chat_integer.h"

namespace tavrin {

void ChatHistoryRetentionService::setClearHistoryWatermark(const QString &roomId, const QString &afterId)
{
    afterIds_.insert(roomId, afterId);
}

void ChatHistoryRetentionService::removeClearHistoryWatermark(const QString &roomId)
{
    afterIds_.remove(roomId);
}

bool ChatHistoryRetentionService::shouldAcceptRemoteRecord(const QString &roomId, const QString &serverId) const
{
    if (serverId.isEmpty())
        return true;
    const auto it = afterIds_.constFind(roomId);
    if (it == afterIds_.constEnd() || it->isEmpty())
        return true;
    const std::optional<qint64> id = parseChatInteger(serverId);
    const std::optional<qint64> after = parseChatInteger(*it);
    // Numbers are compared as numbers because texts would mislead: with watermark "100", id "99"
    // is refused here although "99" sorts after "100" as text.
    if (id && after && *id != *after)
        return *id > *after;
    return serverId > *it;
}

} // namespace tavrin
