#pragma once

#include "app/data/chat_store/select_snap_list_result.h"
#include "app/utils/json/json_value.h"

#include <QCoroTask>
#include <QString>

#include <optional>

namespace tavrin {

// Turns inbound chat frames into writes of the per-user chat store and
// into chat events: stores received messages (one transaction each),
// confirms the user's own pending messages by their clientMsgId, makes
// sure a room's snapshot and its peer's friend record exist, keeps the
// room's last message, marks the user's sent messages read when the peer
// reads them, and passes typing notices on. Stateless: the store, the
// user record and the badge counters are looked up in the container each
// time. Events are fired only once the store work they report is
// committed.
class WsChatMessageAdapter {
public:
    static WsChatMessageAdapter &instance();

    QCoro::Task<void> handleSocial(JsonObject frame);
    QCoro::Task<void> handleAgent(JsonObject frame);
    // Prepares the support room of a live chat; gives its joined row.
    QCoro::Task<std::optional<SelectSnapListResult>> ensureAgentLiveSessionSnap(
        QString roomId, std::optional<QString> sessionId, std::optional<QString> avatar = std::nullopt,
        std::optional<QString> displayName = std::nullopt);

private:
    WsChatMessageAdapter() = default;
};

} // namespace tavrin
