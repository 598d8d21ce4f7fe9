/*
 * Builds the whole market workspace over fakes and checks which parts it shows for a window width,
 * a menu and a selected market. The home controller holds the selected index, the services fake
 * supplies the menu and the market state, and label pages stand for the quote pages so that their
 * text tells how they were made. Tests change these inputs before or after the workspace is made,
 * and the later changes must reach the live widgets. The last test switches the language under a
 * shown workspace.
 */
#include "app/modules/home/widgets/standard_shell/standard_market_workspace.h"

#include "app/localization/key_translator.h"
#include "app/localization/translation_locale.h"
#include "app/utils/format/key_text.h"

#include "app/modules/home/controllers/home_controller.h"
#include "app/modules/home/widgets/standard_shell/conversation_rail.h"
#include "app/modules/home/widgets/standard_shell/market_summary_strip.h"
#include "app/modules/home/widgets/standard_shell/market_tab_chip.h"
#include "app/modules/home/widgets/standard_shell/standard_shell_pages.h"
#include "app/modules/home/widgets/standard_shell/stock_calendar_rail.h"
#include "app/modules/home/widgets/standard_shell/watchlist_rail.h"
#include "app/modules/home/widgets/standard_shell/standard_shell_fakes.h"
#include "app/utils/container/dependency_container.h"
#include "app/widgets/desktop_kit/desktop_section_header.h"

#include <QCoreApplication>
#include <QLabel>
#include <QScrollArea>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace tavrin {
namespace {

// Shared setup with a two-key menu, where index 0 is stock and index 1 is forex. A workspace made
// in a test body is destroyed before these members, so the controller, the container and the page
// callbacks outlive it.
class StandardMarketWorkspaceTest : public ::testing::Test {
protected:
    StandardMarketWorkspaceTest()
    {
        services->menu = QStringList{u"stock"_s, u"forex"_s};
        // The feed is registered under a tag, so a lookup has to use the same type and the same
        // tag to find it.
        container.put<MarketListFeed>(forex, {.tag = u"forexList"_s});
        // The quote pages say which flag they were made with.
        pages.marketListPage = [this](MarketType type, bool notice, QWidget *parent) {
            // Only this factory counts. Stock pages come from the other one and leave the counter
            // as it is.
            ++pagesMade;
            return new QLabel(QString::fromLatin1(value(type).toLatin1()) + (notice ? u" notice"_s : u""_s), parent);
        };
        pages.stockPage = [](bool notice, QWidget *parent) {
            return new QLabel(notice ? u"stock notice"_s : u"stock"_s, parent);
        };
    }

    // The size is set before the first show, so the workspace appears at the width under test. The
    // height is the same throughout.
    std::unique_ptr<StandardMarketWorkspace> make(int width)
    {
        auto workspace = std::make_unique<StandardMarketWorkspace>(
            StandardMarketWorkspace::Parts{controller, services, StandardShellLogics(container), pages, {}});
        workspace->resize(width, 900);
        workspace->show();
        return workspace;
    }

    // Returns a null string for a page that is no label and for no page at all, so a comparison
    // fails without a crash.
    static QString pageText(QWidget *page)
    {
        auto *label = qobject_cast<QLabel *>(page);
        return label ? label->text() : QString();
    }

    DependencyContainer container;
    HomeController controller;
    std::shared_ptr<test::FakeMarketServices> services = std::make_shared<test::FakeMarketServices>();
    std::shared_ptr<test::FakeMarketList> forex = std::make_shared<test::FakeMarketList>();
    StandardShellPages pages;
    int pagesMade = 0;
};

TEST_F(StandardMarketWorkspaceTest, SizesFollowTheWindowWidth)
{
    // Forex is selected because stock has no summary strip to measure.
    controller.changeDesktopMarket(1);
    struct Case {
        int width;
        bool compact, rail;
        int summary;
    };
    // The widths sit on both sides of each limit: the header is compact below 1450, the rail
    // column appears from 1500 and the strip grows from 244 to 272 at 1600. At 1450 to 1499 the
    // header is full but there is still no rail.
    const Case cases[] = {{1449, true, false, 244}, {1450, false, false, 244}, {1499, false, false, 244},
                          {1500, false, true, 244}, {1599, false, true, 244},  {1600, false, true, 272}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.width);
        const auto workspace = make(c.width);
        EXPECT_EQ(workspace->header()->isCompact(), c.compact);
        EXPECT_EQ(workspace->railColumn() != nullptr, c.rail);
        // The button and the rail column exclude each other, so the overview stays reachable at
        // narrow widths.
        EXPECT_EQ(workspace->overviewButton() != nullptr, !c.rail);
        // Pages carry their own closed banner only without the rail.
        EXPECT_EQ(pageText(workspace->currentPage()), c.rail ? u"forex"_s : u"forex notice"_s);
        ASSERT_NE(workspace->summaryStrip(), nullptr);
        EXPECT_EQ(workspace->summaryStrip()->height(), c.summary);
    }
    // The rail column has a limit of its own: 258 wide at 1779 and 292 from 1780.
    for (const auto &[width, rail] : {std::pair{1779, 258}, std::pair{1780, 292}}) {
        const auto workspace = make(width);
        ASSERT_NE(workspace->railColumn(), nullptr);
        EXPECT_EQ(workspace->railColumn()->width(), rail) << width;
    }
}

TEST_F(StandardMarketWorkspaceTest, AnIndexBeyondTheMenuSelectsTheLastMarket)
{
    // Index 5 lies outside the two-key menu, and the workspace falls back to the last key, forex.
    controller.changeDesktopMarket(5);
    const auto workspace = make(1600);
    EXPECT_EQ(workspace->selected().key, u"forex"_s);
    ASSERT_EQ(workspace->tabs().size(), 2);
    EXPECT_FALSE(workspace->tabs()[0]->isSelected());
    EXPECT_TRUE(workspace->tabs()[1]->isSelected());
    EXPECT_EQ(workspace->currentPage()->objectName(), u"desktop-market-forex"_s);
    ASSERT_NE(workspace->summaryStrip(), nullptr);

    // A tab tap goes through the home controller; pages are kept.
    const int made = pagesMade;
    workspace->tabs()[0]->click();
    EXPECT_EQ(controller.desktopMarketIndex()(), 0);
    EXPECT_EQ(workspace->currentPage()->objectName(), u"desktop-market-stock"_s);
    EXPECT_EQ(workspace->summaryStrip(), nullptr);
    workspace->tabs()[1]->click();
    EXPECT_EQ(pagesMade, made);
}

TEST_F(StandardMarketWorkspaceTest, StockEndsTheRailWithTheCalendarsButTheOverviewNever)
{
    // No market has been chosen, so the controller's starting index selects stock.
    const auto workspace = make(1600);
    EXPECT_EQ(workspace->summaryStrip(), nullptr);
    const QList<QWidget *> rails = workspace->rails();
    ASSERT_EQ(rails.size(), 4);
    EXPECT_NE(qobject_cast<MarketStatusCard *>(rails[0]), nullptr);
    EXPECT_NE(qobject_cast<WatchlistRail *>(rails[1]), nullptr);
    EXPECT_NE(qobject_cast<ConversationRail *>(rails[2]), nullptr);
    EXPECT_NE(qobject_cast<StockCalendarRail *>(rails[3]), nullptr);

    // Owns the overview's rails, which are made separately from those in the rail column.
    QWidget holder;
    const QList<QWidget *> overview = workspace->overviewRails(&holder);
    // Stock is still selected here, so it is the overview itself that leaves out the status card
    // and the calendars.
    ASSERT_EQ(overview.size(), 2);
    EXPECT_NE(qobject_cast<WatchlistRail *>(overview[0]), nullptr);
    EXPECT_NE(qobject_cast<ConversationRail *>(overview[1]), nullptr);

    controller.changeDesktopMarket(1);
    // Forex keeps the first three rails and drops the calendars, in the workspace that is already
    // shown.
    EXPECT_EQ(workspace->rails().size(), 3);
}

TEST_F(StandardMarketWorkspaceTest, TheStatusCardFollowsTheMarketState)
{
    services->notice = QString();
    services->notices = 4;
    const auto workspace = make(1600);
    // An empty rail list yields a null pointer here, which the assertion below catches before it
    // is used.
    auto *status = qobject_cast<MarketStatusCard *>(workspace->rails().value(0));
    ASSERT_NE(status, nullptr);
    EXPECT_EQ(status->rowValue(u"Session"_s), u"Closed"_s);
    EXPECT_EQ(status->rowValue(u"Unread"_s), u"4"_s);
    // The market is closed but has no notice text, and a closed market alone does not raise the
    // alert.
    EXPECT_FALSE(status->showsClosedAlert());

    services->notice = u"Closed until Monday"_s;
    // The notice is a plain string that tells nobody of a change, so the tick is what makes the
    // card read it again.
    services->statusTick = 1;
    EXPECT_TRUE(status->showsClosedAlert());

    services->open.insert(u"stock"_s);
    services->statusTick = 2;
    EXPECT_EQ(status->rowValue(u"Session"_s), u"Open"_s);
    // The notice text is still stored, but the fake returns none for an open market, so the alert
    // goes away.
    EXPECT_FALSE(status->showsClosedAlert());
}

TEST_F(StandardMarketWorkspaceTest, MenusWithoutKeysOrWithUnknownKeys)
{
    // Emptied before the workspace is made, as if the menu had not arrived yet.
    services->menu = QStringList();
    const auto workspace = make(1600);
    EXPECT_TRUE(workspace->showsSpinner());
    EXPECT_EQ(workspace->currentPage(), nullptr);
    EXPECT_TRUE(workspace->tabs().isEmpty());
    // Labels and rails assume stock.
    EXPECT_EQ(workspace->selected().key, u"stock"_s);
    EXPECT_EQ(workspace->rails().size(), 4);

    // The menu now arrives while the workspace is alive, so the spinner has to give way to tabs.
    services->menu = QStringList{u"etf"_s, u"bonds"_s};
    EXPECT_FALSE(workspace->showsSpinner());
    ASSERT_EQ(workspace->tabs().size(), 2);
    EXPECT_EQ(workspace->tabs()[0]->text(), u"ETF"_s);
    // A key without a known label is shown as it is, whereas etf above gets its own label.
    EXPECT_EQ(workspace->tabs()[1]->text(), u"bonds"_s);
    controller.changeDesktopMarket(1);
    EXPECT_EQ(workspace->summaryStrip(), nullptr);
    EXPECT_EQ(workspace->currentPage()->objectName(), u"desktop-market-bonds"_s);
    // Both page factories of the fixture return labels, so this page came from neither of them.
    EXPECT_EQ(qobject_cast<QLabel *>(workspace->currentPage()), nullptr);
    // A page leaves with its key.
    services->menu = QStringList{u"etf"_s};
    // The controller's index stays at 1, now beyond the one-key menu, and the page of the removed
    // key must be gone all the same.
    EXPECT_EQ(workspace->pageFor(u"bonds"_s), nullptr);
}

} // namespace
} // namespace tavrin

namespace tavrin {
namespace {

TEST_F(StandardMarketWorkspaceTest, TheHeaderAndTheTabsFollowALanguageSwitchedWhileTheyShow)
{
    KeyTranslator::install();
    // Kept for the end, since the locale is shared by the process and would otherwise carry over
    // into later tests.
    const std::optional<AppLocale> before = TranslationLocale::current();
    const auto use = [](const AppLocale &locale) {
        TranslationLocale::apply(locale);
        // The change reaches the application, then its windows, then their children.
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
    };
    // Starts from the fallback language, so the texts compared do not depend on what an earlier
    // test had applied.
    use(TranslationLocale::fallback());
    const auto workspace = make(1600);
    // Collects the title, the subtitle and then the tab texts, so the tabs begin at position 2.
    const auto shown = [&] {
        QStringList texts{workspace->header()->titleLabel()->text(), workspace->header()->subtitleLabel()->text()};
        for (const MarketTabChip *tab : workspace->tabs())
            texts << tab->text();
        return texts;
    };
    const QStringList english = shown();
    ASSERT_EQ(english.mid(2), (QStringList{keyText(u"Stock"_s), keyText(u"Forex"_s)}));
    use(AppLocale(u"zh"_s, u"CN"_s));
    const QStringList chinese = shown();
    EXPECT_EQ(chinese, (QStringList{keyText(u"desktop_workspace_title"_s), keyText(u"desktop_workspace_subtitle"_s),
                                    keyText(u"Stock"_s), keyText(u"Forex"_s)}));
    // Comparing with the translator alone would also pass if it gave the same text in both
    // languages. Each text must therefore really differ.
    for (int i = 0; i < english.size(); ++i)
        EXPECT_NE(chinese.at(i), english.at(i)) << i;
    // The switch must renew the texts without adding tabs or losing the selection.
    ASSERT_EQ(workspace->tabs().size(), 2);
    EXPECT_TRUE(workspace->tabs().first()->isSelected());
    use(before.value_or(TranslationLocale::fallback()));
}

} // namespace
} // namespace tavrin
