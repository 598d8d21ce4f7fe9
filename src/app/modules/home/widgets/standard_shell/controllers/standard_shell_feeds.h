#pragma once

#include "app/dataSdk/enums/market_type.h"
#include "app/utils/decimal/decimal.h"
#include "app/utils/reactive/observable.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <map>
#include <optional>

class QWidget;

namespace tavrin {

// What the standard shell reads of the market, trade, chat and personal
// controllers. Those controllers implement these faces and are registered
// in the dependency container under the face's type (and the tag given
// with it); the shell only finds them, or makes them through the makers of
// StandardShellLogics.

// One quote-list row.
struct MarketListRow {
    QString logo;
    QString ticker;
    QString name;
    Decimal percent;
    Decimal change;
    Decimal ask;
    Decimal bid;
    std::optional<int> pricePrecision;

    friend bool operator==(const MarketListRow &, const MarketListRow &) = default;
};

// One market's quote list; tag: the market's wire key and "List".
class MarketListFeed {
public:
    virtual ~MarketListFeed() = default;
    // The rows in the order first loaded, one per ticker.
    virtual const Observable<QList<MarketListRow>> &rows() const = 0;
    // True while a page request is in flight.
    virtual const Observable<bool> &loading() const = 0;
};

// The favourites; untagged.
class FocusListFeed {
public:
    using Counts = std::map<MarketType, int>;
    virtual ~FocusListFeed() = default;
    // The length of each market's favourites list (a missing market has none).
    virtual const Observable<Counts> &favouriteCounts() const = 0;
    // Whether the broker's market menu allows the market.
    virtual bool allows(MarketType type) const = 0;
};

// The positions list's market tabs; untagged.
class HoldingListFeed {
public:
    virtual ~HoldingListFeed() = default;
    // The trade market keys ("Stock", "Forex", ...) in the saved order,
    // restricted to the broker's markets.
    virtual QStringList marketMapKeys() const = 0;
    // The saved order; changes whenever the keys' order does.
    virtual const Observable<QStringList> &tradeOrderBy() const = 0;
    virtual const Observable<int> &currentTab() const = 0;
    virtual void changeTab(int index) = 0;
    // Stores the order for the user and refreshes the order badges.
    virtual void changeTradeOrderBy(const QStringList &keys) = 0;
};

// One row of the chat list.
struct ChatListRow {
    QString roomId;
    QDateTime createTime;
    QString remark;
    QString friendName;
    QString friendAvatar;
    // The latest chat record, absent when the chat has none.
    struct Record {
        QString message;
        QDateTime createTime;
        friend bool operator==(const Record &, const Record &) = default;
    };
    std::optional<Record> latest;

    friend bool operator==(const ChatListRow &, const ChatListRow &) = default;
};

// The chat list without the support chats; untagged.
class ChatChannelListFeed {
public:
    virtual ~ChatChannelListFeed() = default;
    virtual const Observable<QList<ChatListRow>> &chatList() const = 0;
};

// One calendar summary: its events (as the calendar card reads them) and
// their count.
struct CalendarSummary {
    QVariant events;
    int count = 0;
    friend bool operator==(const CalendarSummary &, const CalendarSummary &) = default;
};

// The stock workspace's calendar summaries, each absent until loaded; untagged.
class StockCalendarFeed {
public:
    virtual ~StockCalendarFeed() = default;
    virtual const Observable<std::optional<CalendarSummary>> &financialSummary() const = 0;
    virtual const Observable<std::optional<CalendarSummary>> &economicSummary() const = 0;
};

// The personal centre's actions; untagged.
class InfoFeed {
public:
    virtual ~InfoFeed() = default;
    virtual void onCopyLink() = 0;
    virtual void onShowSheet(QWidget *context) = 0;
};

} // namespace tavrin
