#pragma once

#include "app/modules/home/widgets/standard_shell/controllers/side_rail_rows.h"
#include "app/modules/home/widgets/standard_shell/standard_shell_side_card.h"
#include "app/utils/reactive/subscription.h"

#include <map>
#include <memory>
#include <vector>

namespace tavrin {

struct StandardShellPages;

// The latest four chats, each with its avatar, unread badge, time and
// preview; a tap opens the conversation, "desktop_new_chat" the add-friend
// page. Rebuilt when the chat list or the unread counts change; without
// the chat list controller it shows the empty state.
class ConversationRail : public StandardShellSideCard {
    Q_OBJECT

public:
    using UnreadCounts = std::map<QString, qint64>;

    // `unread` may be null (no unread counts while signed out).
    ConversationRail(std::shared_ptr<ChatChannelListFeed> feed, const Observable<UnreadCounts> *unread,
                     const StandardShellPages &pages, QWidget *parent = nullptr);

    const QList<ConversationLine> &lines() const noexcept { return lines_; }
    // The row widgets in order (a tap on one opens its chat).
    QList<QWidget *> rowViews() const;

private:
    void rebuild();

    std::shared_ptr<ChatChannelListFeed> feed_;
    const Observable<UnreadCounts> *unread_;
    const StandardShellPages &pages_;
    QList<ConversationLine> lines_;
    std::vector<Subscription> watches_;
};

} // namespace tavrin
