#pragma once

#include <QHash>
#include <QString>

namespace tavrin {

// Keeps, per room, the clear-history watermark: the server message id up
// to which the user cleared the room's history. Remote records at or below
// it must not come back.
class ChatHistoryRetentionService {
public:
    void setClearHistoryWatermark(const QString &roomId, const QString &afterId);
    void removeClearHistoryWatermark(const QString &roomId);

    // False when the server id is not empty, the room has a watermark and
    // the id is at or below it (as integers when both read as integers and
    // differ, else as texts); true otherwise.
    bool shouldAcceptRemoteRecord(const QString &roomId, const QString &serverId) const;

private:
    QHash<QString, QString> afterIds_;
};

} // namespace tavrin
