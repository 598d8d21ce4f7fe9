/*
 * Drives the three side rails on their own, each fed by a fake from the shared header and a set of
 * page callbacks. A test assigns new values to the fake's observables and then reads the rail
 * back, so a pass means the rail followed the change without being rebuilt by the test. Clicks go
 * to the rail's own widgets and are checked through what the callbacks recorded. Callbacks are put
 * into the pages before a rail is constructed from them.
 */
#include "app/modules/home/widgets/standard_shell/conversation_rail.h"
#include "app/modules/home/widgets/standard_shell/stock_calendar_rail.h"
#include "app/modules/home/widgets/standard_shell/watchlist_rail.h"

#include "app/modules/home/widgets/standard_shell/standard_shell_fakes.h"
#include "app/modules/home/widgets/standard_shell/standard_shell_pages.h"
#include "app/utils/clock/virtual_clock.h"

#include "app/widgets/desktop_kit/elided_text_label.h"

#include <QApplication>
#include <QTest>

#include <cstdlib>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace tavrin {
namespace {

TEST(SideRailsTest, TheWatchlistFollowsTheFavouritesAndEveryLineOpensThem)
{
    StandardShellPages pages;
    int opened = 0;
    pages.openFocusList = [&opened](QWidget *) { ++opened; };
    auto focus = std::make_shared<test::FakeFocusList>();
    focus->allowed = {MarketType::forex, MarketType::crypto};
    WatchlistRail rail(focus, pages);
    ASSERT_EQ(rail.lines().size(), 2);
    EXPECT_EQ(rail.lines()[0].labelKey, u"Forex"_s);
    // No counts have been assigned yet, and an allowed market without a count shows 0 instead of
    // losing its line.
    EXPECT_EQ(rail.lines()[1].count, 0);

    // Only crypto gets a count, so the second line must go from 0 to 2 on the same rail.
    focus->counts = FocusListFeed::Counts{{MarketType::crypto, 2}};
    EXPECT_EQ(rail.lines()[1].count, 2);
    const QList<QWidget *> views = rail.lineViews();
    ASSERT_EQ(views.size(), 2);
    QTest::mouseClick(views[1], Qt::LeftButton);
    EXPECT_EQ(opened, 1);

    // Without the favourites controller the rail waits.
    WatchlistRail waiting(nullptr, pages);
    EXPECT_TRUE(waiting.lines().isEmpty());
}

// A line's label and count stand centred on the line, as its icon does,
// not at its top.
TEST(SideRailsTest, AWatchlistLinesTextsStandCentredOnTheLine)
{
    StandardShellPages pages;
    auto focus = std::make_shared<test::FakeFocusList>();
    focus->allowed = {MarketType::forex, MarketType::crypto};
    WatchlistRail rail(focus, pages);
    rail.resize(320, 200);
    rail.show();
    // Lets the pending show and layout events run, as the geometry read below is settled only
    // after them.
    QApplication::processEvents();
    const QList<QWidget *> views = rail.lineViews();
    ASSERT_FALSE(views.isEmpty());
    for (QWidget *line : views) {
        const QList<ElidedTextLabel *> texts = line->findChildren<ElidedTextLabel *>();
        ASSERT_EQ(texts.size(), 2);
        for (const ElidedTextLabel *text : texts) {
            SCOPED_TRACE(text->text().toStdString());
            // A label stretched over the whole line would share its centre while its text could
            // still sit at the top, so the label must also be shorter than the line.
            EXPECT_LT(text->height(), line->height());
            // The label's geometry is in its parent's coordinates and the line's rect in its own.
            // QRect rounds centres to whole pixels, so a difference of one is allowed.
            EXPECT_LE(std::abs(text->geometry().center().y() - line->rect().center().y()), 1);
        }
    }
}

TEST(SideRailsTest, ConversationsShowTheFirstFourAndOpenTheirChat)
{
    // Fixes now at noon on the day the rows carry, so the time text does not depend on the day the
    // test runs.
    VirtualClock clock(QDateTime(QDate(2026, 12, 16), QTime(12, 0)).toMSecsSinceEpoch());
    const Clock::Override scope(clock);
    StandardShellPages pages;
    QString opened;
    pages.openChat = [&opened](QWidget *, const ChatListRow &row) { opened = row.roomId; };
    auto chats = std::make_shared<test::FakeChatList>();
    Observable<ConversationRail::UnreadCounts> unread;
    ConversationRail rail(chats, &unread, pages);
    EXPECT_TRUE(rail.lines().isEmpty());

    QList<ChatListRow> rows;
    for (int i = 0; i < 6; ++i) {
        ChatListRow row;
        row.roomId = u"room%1"_s.arg(i);
        row.friendName = u"K%1"_s.arg(i);
        row.createTime = QDateTime(QDate(2026, 12, 16), QTime(9, 5));
        rows << row;
    }
    chats->rows = rows;
    // The first room has no entry and gets an empty badge. Counts up to 99 are shown as they are,
    // and 100 turns into 99+.
    unread = ConversationRail::UnreadCounts{{u"room1"_s, 7}, {u"room2"_s, 99}, {u"room3"_s, 100}};
    // Six rows were given and the list stops at four, room0 to room3.
    ASSERT_EQ(rail.lines().size(), 4);
    QStringList badges;
    for (const ConversationLine &line : rail.lines())
        badges << line.badge;
    EXPECT_EQ(badges, (QStringList{QString(), u"7"_s, u"99"_s, u"99+"_s}));
    EXPECT_EQ(rail.lines()[0].time, u"09:05"_s);
    const QList<QWidget *> views = rail.rowViews();
    ASSERT_EQ(views.size(), 4);
    QTest::mouseClick(views[2], Qt::LeftButton);
    EXPECT_EQ(opened, u"room2"_s);
}

TEST(SideRailsTest, TheCalendarWaitsForBothSummaries)
{
    StandardShellPages pages;
    CalendarCardInput given;
    int built = 0;
    // Keeps the newest input and counts the builds, since the rail passes its state on by building
    // the card again.
    pages.informationCard = [&given, &built](const CalendarCardInput &input, QWidget *parent) {
        given = input;
        ++built;
        return new QWidget(parent);
    };
    bool financialOpened = false;
    pages.openCalendar = [&financialOpened](QWidget *, bool financial) { financialOpened = financial; };
    auto stock = std::make_shared<test::FakeStock>();
    StockCalendarRail rail(stock, pages);
    EXPECT_TRUE(given.loading);
    stock->economic = CalendarSummary{QVariant(), 3};
    // One summary is not enough to end the loading, yet the count that has arrived is already
    // passed on.
    EXPECT_TRUE(given.loading);
    EXPECT_EQ(given.economic->count, 3);
    stock->financial = CalendarSummary{QVariant(), 5};
    EXPECT_FALSE(given.loading);
    EXPECT_EQ(given.financial->count, 5);
    // Taps through the newest input. The flag started as false, so it proves that the financial
    // calendar was asked for.
    given.onFinancialTap();
    EXPECT_TRUE(financialOpened);
    // One build from the constructor and one for each of the two summaries.
    EXPECT_EQ(built, 3);
}

} // namespace
} // namespace tavrin
