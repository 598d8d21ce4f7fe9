#pragma once

#include "app/dataSdk/enums/market_type.h"
#include "app/modules/home/widgets/standard_shell/controllers/standard_shell_feeds.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <map>

namespace tavrin {

// One line of the watchlist rail: a market the broker allows, with the
// length of its favourites list.
struct WatchlistLine {
    QString labelKey;
    MarketType type;
    int count = 0;
    bool highlighted() const { return count >= 1; }

    friend bool operator==(const WatchlistLine &, const WatchlistLine &) = default;
};

// Stock, Forex, Indices, Crypto and Spot, in this order, each only when
// the feed allows it.
QList<WatchlistLine> watchlistLines(const FocusListFeed &feed);

// One line of the recent-conversations rail.
struct ConversationLine {
    QString title;       // the display name, "Chat" when it is empty
    QString avatarUrl;   // empty: the avatar shows avatarText
    QString avatarText;  // the display name's first character, "?" for none
    QString badge;       // empty: no badge
    QString time;
    QString preview;     // empty: the "new conversation" text
    ChatListRow row;

    friend bool operator==(const ConversationLine &, const ConversationLine &) = default;
};

inline constexpr int kRailConversationRows = 4;

// The first four chats, with their unread counts by room id (a missing
// room has none), timed against `now`.
QList<ConversationLine> conversationLines(const QList<ChatListRow> &rows, const std::map<QString, qint64> &unread,
                                          const QDateTime &now);

// An unread badge: nothing at 0 or below, the count, "99+" from 100 on.
QString unreadBadgeText(qint64 count);

// "HH:mm" for a time on the day of `now`, else "MM/dd" (no year, even for
// another year); the fields as stored, not converted.
QString conversationTime(const QDateTime &time, const QDateTime &now);

} // namespace tavrin
