/*
 * Checks how the side rail turns its data into lines ready for display: the watchlist from the
 * favourite counts, and the conversations from chat rows, unread counts and the current time.
 * FakeFocus supplies the allowed markets and the counts, while the chat helper builds rows with a
 * fixed creation time. Unread badges and times are tested alone first and then again as parts of a
 * conversation line. The current time is passed in, so the results do not depend on the day the
 * tests run.
 */
#include "app/modules/home/widgets/standard_shell/controllers/side_rail_rows.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace tavrin {
namespace {

// Holds a fixed set of allowed markets and a fixed map of counts. The two are independent, so a
// market can be allowed without having a count.
class FakeFocus final : public FocusListFeed {
public:
    FakeFocus(std::set<MarketType> allowed, Counts counts) : allowed_(std::move(allowed)), counts_(std::move(counts)) {}
    const Observable<Counts> &favouriteCounts() const override { return counts_; }
    bool allows(MarketType type) const override { return allowed_.contains(type); }

private:
    std::set<MarketType> allowed_;
    Observable<Counts> counts_;
};

TEST(SideRailRowsTest, WatchlistShowsTheAllowedMarketsInTableOrderWithTheirCounts)
{
    // Crypto is named first but comes out second, so the order is not taken from the arguments.
    // Forex is allowed and has no count, which must give a line with 0 and no highlight rather
    // than no line.
    const FakeFocus forexCrypto({MarketType::crypto, MarketType::forex}, {{MarketType::crypto, 3}});
    const QList<WatchlistLine> lines = watchlistLines(forexCrypto);
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines[0], (WatchlistLine{QStringLiteral("Forex"), MarketType::forex, 0}));
    EXPECT_EQ(lines[1], (WatchlistLine{QStringLiteral("Crypto"), MarketType::crypto, 3}));
    EXPECT_FALSE(lines[0].highlighted());
    EXPECT_TRUE(lines[1].highlighted());

    const FakeFocus all({MarketType::stock, MarketType::forex, MarketType::spot, MarketType::crypto,
                         MarketType::indices, MarketType::fund},
                        {});
    QStringList labels;
    for (const WatchlistLine &line : watchlistLines(all))
        labels << line.labelKey;
    // Six markets are allowed but five lines appear, because fund has no line in the watchlist.
    EXPECT_EQ(labels, (QStringList{u"Stock"_s, u"Forex"_s, u"Indices"_s, u"Crypto"_s, u"Spot"_s}));
}

TEST(SideRailRowsTest, UnreadBadges)
{
    // Zero and negative counts give no badge. The number is shown up to 99, and from 100 on the
    // text stays at 99+.
    const std::pair<qint64, const char *> cases[] = {{0, ""}, {-3, ""}, {7, "7"}, {99, "99"}, {100, "99+"}, {5000, "99+"}};
    for (const auto &[count, text] : cases)
        EXPECT_EQ(unreadBadgeText(count), QString::fromLatin1(text)) << count;
}

TEST(SideRailRowsTest, TimesOfTodayShowTheClockOthersTheDay)
{
    const QDateTime now(QDate(2026, 12, 16), QTime(14, 30));
    // Whether a time is today depends on the full date, not on elapsed hours or on day and month
    // alone. 23:59 on the day before is less than 15 hours old and still shows 12/15, and the same
    // day a year earlier shows 12/16 instead of its clock time.
    const std::pair<QDateTime, const char *> cases[] = {
        {QDateTime(QDate(2026, 12, 16), QTime(9, 5)), "09:05"},
        {QDateTime(QDate(2025, 3, 7), QTime(9, 5)), "03/07"},
        {QDateTime(QDate(2026, 12, 15), QTime(23, 59)), "12/15"},
        {QDateTime(QDate(2025, 12, 16), QTime(8, 0)), "12/16"},
    };
    for (const auto &[time, text] : cases)
        EXPECT_EQ(conversationTime(time, now), QString::fromLatin1(text)) << text;
}

// Leaves the latest record unset, so the line has to fall back to the creation time, which reads
// 03/07 against the date used below.
ChatListRow chat(const char *room, const char *remark, const char *name, const char *avatar = "")
{
    ChatListRow row;
    row.roomId = QString::fromLatin1(room);
    row.remark = QString::fromLatin1(remark);
    row.friendName = QString::fromLatin1(name);
    row.friendAvatar = QString::fromLatin1(avatar);
    row.createTime = QDateTime(QDate(2026, 3, 7), QTime(8, 0));
    return row;
}

TEST(SideRailRowsTest, ConversationLinesTakeTheFirstFourChatsWithTheirFallbacks)
{
    const QDateTime now(QDate(2026, 12, 16), QTime(14, 30));
    QList<ChatListRow> rows{chat("r1", "", "Kim"), chat("r2", "", ""), chat("r3", "Boss", "Lee", "https://a/b.png"),
                            chat("r4", "", "Ann"), chat("r5", "", "Eve"), chat("r6", "", "Zed")};
    // A record with blank text still supplies the time: r1 shows 09:05 with an empty preview, not
    // its creation day.
    rows[0].latest = ChatListRow::Record{QStringLiteral("   "), QDateTime(QDate(2026, 12, 16), QTime(9, 5))};
    rows[2].latest = ChatListRow::Record{QStringLiteral("  see you  "), QDateTime(QDate(2026, 12, 16), QTime(13, 0))};
    // r2 has no entry, which must read as nothing unread. r5 has one but lies past the fourth row,
    // so its count must not appear.
    const std::map<QString, qint64> unread{{u"r1"_s, 7}, {u"r3"_s, 100}, {u"r4"_s, 99}, {u"r5"_s, 1}};

    const QList<ConversationLine> lines = conversationLines(rows, unread, now);
    ASSERT_EQ(lines.size(), 4);
    struct Expected {
        const char *title, *avatarText, *avatarUrl, *badge, *time, *preview;
    };
    // The remark wins over the friend's name, so r3 is titled Boss and not Lee. With neither, the
    // title is Chat but the avatar shows a question mark, not the C of that fallback title.
    const Expected expected[] = {
        {"Kim", "K", "", "7", "09:05", ""},
        {"Chat", "?", "", "", "03/07", ""},
        {"Boss", "B", "https://a/b.png", "99+", "13:00", "see you"},
        {"Ann", "A", "", "99", "03/07", ""},
    };
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(lines[i].title, QString::fromLatin1(expected[i].title));
        EXPECT_EQ(lines[i].avatarText, QString::fromLatin1(expected[i].avatarText));
        EXPECT_EQ(lines[i].avatarUrl, QString::fromLatin1(expected[i].avatarUrl));
        EXPECT_EQ(lines[i].badge, QString::fromLatin1(expected[i].badge));
        EXPECT_EQ(lines[i].time, QString::fromLatin1(expected[i].time));
        EXPECT_EQ(lines[i].preview, QString::fromLatin1(expected[i].preview));
        // The line carries its source row unchanged, with untrimmed text, and the input order is
        // kept.
        EXPECT_EQ(lines[i].row, rows[i]);
    }
}

TEST(SideRailRowsTest, AChatWithoutAnyTimeShowsNoTime)
{
    ChatListRow row = chat("r", "", "Kim");
    // A default QDateTime is invalid. With no latest record either, the time must be empty text
    // and not a formatted invalid date.
    row.createTime = QDateTime();
    const QList<ConversationLine> lines = conversationLines({row}, {}, QDateTime(QDate(2026, 1, 1), QTime(0, 0)));
    ASSERT_EQ(lines.size(), 1);
    EXPECT_EQ(lines[0].time, QString());
}

} // namespace
} // namespace tavrin
