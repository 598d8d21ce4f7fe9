#include "app/modules/home/widgets/standard_shell/controllers/side_rail_rows.h"

#include <array>

namespace tavrin {

namespace {

struct WatchlistMarket {
    QStringView label;
    MarketType type;
};

constexpr std::array kWatchlistMarkets{
    WatchlistMarket{u"Stock", MarketType::stock},     WatchlistMarket{u"Forex", MarketType::forex},
    WatchlistMarket{u"Indices", MarketType::indices}, WatchlistMarket{u"Crypto", MarketType::crypto},
    WatchlistMarket{u"Spot", MarketType::spot},
};

QString twoDigits(int value) { return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0')); }

} // namespace

QList<WatchlistLine> watchlistLines(const FocusListFeed &feed)
{
    const FocusListFeed::Counts &counts = feed.favouriteCounts()();
    QList<WatchlistLine> lines;
    for (const WatchlistMarket &market : kWatchlistMarkets) {
        if (!feed.allows(market.type))
            continue;
        const auto found = counts.find(market.type);
        lines.append({market.label.toString(), market.type, found == counts.end() ? 0 : std::max(0, found->second)});
    }
    return lines;
}

QString unreadBadgeText(qint64 count)
{
    if (count <= 0)
        return {};
    return count >= 100 ? QStringLiteral("99+") : QString::number(count);
}

QString conversationTime(const QDateTime &time, const QDateTime &now)
{
    const QDate day = time.date();
    if (day == now.date())
        return twoDigits(time.time().hour()) + u':' + twoDigits(time.time().minute());
    return twoDigits(day.month()) + u'/' + twoDigits(day.day());
}

QList<ConversationLine> conversationLines(const QList<ChatListRow> &rows, const std::map<QString, qint64> &unread,
                                          const QDateTime &now)
{
    QList<ConversationLine> lines;
    for (const ChatListRow &row : rows.mid(0, kRailConversationRows)) {
        ConversationLine line;
        const QString name = row.remark.isEmpty() ? row.friendName : row.remark;
        line.title = name.isEmpty() ? QStringLiteral("Chat") : name;
        line.avatarUrl = row.friendAvatar;
        line.avatarText = name.isEmpty() ? QStringLiteral("?") : name.left(1);
        const auto count = unread.find(row.roomId);
        line.badge = unreadBadgeText(count == unread.end() ? 0 : count->second);
        const QDateTime when = row.latest ? row.latest->createTime : row.createTime;
        line.time = when.isValid() ? conversationTime(when, now) : QString();
        line.preview = row.latest ? row.latest->message.trimmed() : QString();
        line.row = row;
        lines.append(std::move(line));
    }
    return lines;
}

} // namespace tavrin
