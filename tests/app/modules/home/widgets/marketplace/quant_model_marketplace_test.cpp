/*
 * Runs the catalogue page against a real back end on a loopback port, through the same store and
 * HTTP client types it is given as options. Two kinds of time meet here: the page's delays follow
 * a virtual clock that moves when a test advances it, while requests take real time and are
 * awaited with waitUntil. The usual opening is therefore page(), an advance by zero to send the
 * first search, then settled(1). Later steps are checked by the exact number and bodies of the
 * searches received. To show that something sent nothing, a test makes one further search and
 * checks that it comes next and last.
 */
#include "app/modules/home/widgets/marketplace/quant_model_marketplace.h"

#include "app/localization/desktop_text/full_desktop_i18n.h"

#include "app/modules/home/widgets/marketplace/market_card_clicks.h"
#include "app/modules/home/widgets/marketplace/market_card_grid.h"
#include "app/modules/home/widgets/marketplace/market_community_rows.h"
#include "app/modules/home/widgets/marketplace/market_detail_type.h"
#include "app/modules/home/widgets/marketplace/market_discussion_list.h"
#include "app/modules/home/widgets/marketplace/market_model_card.h"
#include "app/modules/home/widgets/marketplace/market_text_rows.h"
#include "app/modules/home/widgets/marketplace/quant_model_detail.h"
#include "app/modules/home/workbench/marketplace/http_marketplace_api.h"
#include "app/modules/home/workbench/marketplace/remote_strategy_marketplace_store.h"
#include "app/utils/clock/virtual_clock.h"
#include "app/utils/network/direct_desktop_http_overrides.h"
#include "app/utils/storage/key_value_store.h"
#include "app/widgets/desktop_kit/full_desktop_palette.h"
#include "app/widgets/theme/application_theme_installer.h"
#include "backend/endpoints/marketplace/marketplace_state.h"
#include "backend/server/backend_server.h"
#include "support/test_support.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

namespace tavrin {
namespace {

using test::waitUntil;

// The catalogue page over a store of the local back end's demo listings,
// on virtual time; nobody is signed in.
class QuantModelMarketplaceTest : public ::testing::Test {
protected:
    // A fatal failure here keeps the test body from running, so tests can count on a listening
    // server and a ready store. The order matters: the server has to listen before its origin is
    // read, and recording has to be on before a page can send anything.
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        // Opened in the temporary folder, so what one test stores does not reach the next. runTask
        // waits for the coroutine to finish.
        test::runTask(KeyValueStore::openDefaultContainer(folder.filePath(QStringLiteral("store.json"))));
        DirectDesktopHttpOverrides::install();
        // Zero stands for a failed start; otherwise the result is not needed, as the address is
        // read from origin() below.
        ASSERT_NE(backend.listenOnLoopback(), 0);
        backend.recordRequests(true);
        QUrl base = backend.origin();
        base.setPath(QStringLiteral("/tavrin-bff-app"));
        // The store starts from a null saved state and its changes are written nowhere.
        auto persist = [](JsonObject) -> QCoro::Task<void> { co_return; };
        store = std::make_shared<RemoteStrategyMarketplaceStore>(
            std::make_unique<HttpMarketplaceApi>(base, [] { return MarketplaceSession{}; }), persist, JsonValue());
    }

    // A visible page over the fixture's store, 800 high. The first search has not been sent when
    // it returns; that takes an advance of the clock. An acquisition is noted as "id@version"
    // instead of being carried out, so the store's own records stay as they were.
    std::unique_ptr<QuantModelMarketplace> page(QStringList markets = {}, int width = 1280)
    {
        QuantModelMarketplace::Options options;
        options.store = store;
        options.markets = std::move(markets);
        // The parameters are taken by value, so the coroutine owns its copies for as long as it
        // runs.
        options.onAcquire = [this](QString id, qint64 version) -> QCoro::Task<void> {
            acquired << id + QLatin1Char('@') + QString::number(version);
            co_return;
        };
        auto made = std::make_unique<QuantModelMarketplace>(std::move(options));
        made->resize(width, 800);
        made->show();
        return made;
    }

    // The catalogue searches the back end received, as their bodies.
    QStringList searches() const
    {
        QStringList bodies;
        // Walked in the order received, so last() is the newest search. Requests for a listing's
        // detail have another path and are left out.
        for (const BackendRequest &request : backend.receivedRequests()) {
            if (request.path.endsWith(u"/catalogue"))
                bodies << QString::fromUtf8(request.body);
        }
        return bodies;
    }

    // Waits until exactly this many searches, counted from the start of the test, have arrived and
    // the store is idle. Both conditions are needed: the server can have a request on record while
    // its answer is still on the way. One search too many keeps the count from matching, so the
    // wait also catches requests that should not have been sent.
    bool settled(qsizetype searchCount) const
    {
        return waitUntil([&] { return searches().size() == searchCount && !store->loading(); });
    }

    // The default container is shared by the whole process, so it has to be let go before the next
    // test opens its own.
    void TearDown() override { KeyValueStore::resetDefaultContainerForTesting(); }

    // Declared first and so destroyed last, after the members that may still use the file in it.
    QTemporaryDir folder;
    VirtualClock clock;
    // Has to follow the clock it installs: members are destroyed in reverse order, so the override
    // ends before the clock does. It also precedes the server and the store, which are therefore
    // created on virtual time.
    Clock::Override clockOverride{clock};
    BackendServer backend;
    // Shared with the pages of a test. It comes after the server, so the fixture lets go of its
    // store before the server is destroyed.
    std::shared_ptr<RemoteStrategyMarketplaceStore> store;
    // One "id@version" entry for each acquisition a page asked for, oldest first.
    QStringList acquired;
};

TEST_F(QuantModelMarketplaceTest, SearchesAfterTheFirstFrameAndKeepsOneCardPerListing)
{
    // One market twice and one that is unknown, to check what the chips make of such a list.
    const auto shown = page({QStringLiteral("stock"), QStringLiteral("moon"), QStringLiteral("crypto"), QStringLiteral("stock")});
    // Showing the page sends nothing by itself. The first search waits for a zero-delay turn of
    // the clock, which the next line grants.
    EXPECT_TRUE(searches().isEmpty());
    clock.advanceBy(std::chrono::milliseconds(0));
    ASSERT_TRUE(settled(1));
    // The whole body is compared as text, so the order of the keys counts too. Without a filter
    // there is no "asset" key at all, where the filtered search below has one.
    EXPECT_EQ(searches().first(), QStringLiteral(R"({"query":"","sort":"TRENDING","page":0,"size":50})"));
    const QList<MarketModelCard> cards = shown->cards();
    ASSERT_EQ(cards.size(), shown->models().size());
    ASSERT_FALSE(cards.isEmpty());
    EXPECT_GE(shown->grid()->indexOf(QStringLiteral("sample-macd")), 0);

    // Asset chips: the known markets once, none for an unknown one.
    EXPECT_NE(shown->findChild<QPushButton *>(QStringLiteral("marketplace-market-stock")), nullptr);
    EXPECT_NE(shown->findChild<QPushButton *>(QStringLiteral("marketplace-market-crypto")), nullptr);
    EXPECT_EQ(shown->findChild<QPushButton *>(QStringLiteral("marketplace-market-moon")), nullptr);
    EXPECT_EQ(shown->findChildren<QPushButton *>(QStringLiteral("marketplace-market-stock")).size(), 1);

    // A new search of the same catalogue updates the same cards in place.
    QTest::mouseClick(shown->findChild<QPushButton *>(QStringLiteral("marketplace-refresh")), Qt::LeftButton);
    ASSERT_TRUE(settled(2));
    const QList<MarketModelCard> again = shown->cards();
    ASSERT_EQ(again.size(), cards.size());
    for (const MarketModelCard &card : cards) {
        // Paired by id, so the check does not depend on the order of the cards. Cards are handed
        // out as values, which is why isSameCard() and not an address tells whether the page kept
        // the card.
        const auto kept = std::find_if(again.cbegin(), again.cend(), [&](const MarketModelCard &one) { return one.id() == card.id(); });
        ASSERT_NE(kept, again.cend()) << card.id().toStdString();
        EXPECT_TRUE(kept->isSameCard(card)) << card.id().toStdString();
    }

    // A chip searches at once with its filter; a second press clears it.
    QTest::mouseClick(shown->findChild<QPushButton *>(QStringLiteral("marketplace-market-stock")), Qt::LeftButton);
    // The clock was not advanced after the press, so the search cannot have waited for a delay.
    ASSERT_TRUE(settled(3));
    EXPECT_EQ(searches().last(), QStringLiteral(R"({"query":"","sort":"TRENDING","asset":"stock","page":0,"size":50})"));
    QTest::mouseClick(shown->findChild<QPushButton *>(QStringLiteral("marketplace-market-stock")), Qt::LeftButton);
    ASSERT_TRUE(settled(4));
    EXPECT_FALSE(shown->criteria().asset().has_value());
}

TEST_F(QuantModelMarketplaceTest, TypingSearchesOnce300MsAfterTheLastEditAndClearingSearchesAtOnce)
{
    const auto shown = page();
    clock.advanceBy(std::chrono::milliseconds(0));
    ASSERT_TRUE(settled(1));
    auto *search = shown->findChild<QLineEdit *>(QStringLiteral("marketplace-search"));
    // Five edits 100 ms apart: each comes before the 300 ms of the one before have passed, so the
    // wait starts over each time. The last edit falls at 400 ms and the loop ends at 500.
    for (const QChar letter : QStringLiteral("macd ")) {
        QTest::keyClicks(search, QString(letter));
        clock.advanceBy(std::chrono::milliseconds(100));
    }
    // Up to 699 ms, which is 299 after the last edit; the one millisecond that follows completes
    // the 300.
    clock.advanceBy(std::chrono::milliseconds(199));
    clock.advanceBy(std::chrono::milliseconds(1));
    ASSERT_TRUE(settled(2));
    // The trailing space was typed but is not part of the query sent.
    EXPECT_EQ(searches().last(), QStringLiteral(R"({"query":"macd","sort":"TRENDING","page":0,"size":50})"));

    // The clear action searches at once and drops a pending search.
    QTest::keyClicks(search, QStringLiteral("x"));
    const QList<QAction *> actions = search->actions();
    ASSERT_FALSE(actions.isEmpty());
    // The clear action is taken to be the last one of the field.
    actions.last()->trigger();
    ASSERT_TRUE(settled(3));
    EXPECT_EQ(searches().last(), QStringLiteral(R"({"query":"","sort":"TRENDING","page":0,"size":50})"));
    // Longer than the 300 ms wait, so a search for the typed "x" that was still pending would go
    // out now.
    clock.advanceBy(std::chrono::milliseconds(400));
    // A later answer is the barrier: nothing else was sent meanwhile.
    QTest::mouseClick(shown->findChild<QPushButton *>(QStringLiteral("marketplace-sort-1")), Qt::LeftButton);
    ASSERT_TRUE(settled(4));
    EXPECT_EQ(searches().last(), QStringLiteral(R"({"query":"","sort":"NEWEST","page":0,"size":50})"));
}

TEST_F(QuantModelMarketplaceTest, CardsAcquireTheLatestReleaseAndOpenTheirDetailWithoutASearch)
{
    const auto shown = page();
    clock.advanceBy(std::chrono::milliseconds(0));
    ASSERT_TRUE(settled(1));
    ASSERT_TRUE(test::clickCard(QStringLiteral("sample-macd"), MarketCardPart::acquire, shown.get()));
    ASSERT_TRUE(waitUntil([&] { return !acquired.isEmpty(); }));
    // The card names no version itself; 2 is the latest release of this listing.
    EXPECT_EQ(acquired, QStringList{QStringLiteral("sample-macd@2")});

    ASSERT_TRUE(test::clickCard(QStringLiteral("sample-macd"), MarketCardPart::details, shown.get()));
    EXPECT_EQ(shown->view(), QStringLiteral("detail:sample-macd"));
    // Opening the detail asks for this one listing. Waiting for that request first gives the check
    // below its meaning: by then a catalogue search would have been on record too.
    ASSERT_TRUE(waitUntil([&] {
        return !store->loading() && std::any_of(backend.receivedRequests().cbegin(), backend.receivedRequests().cend(),
                                                [](const BackendRequest &request) { return request.path.endsWith(u"/models/sample-macd"); });
    }));
    EXPECT_EQ(searches().size(), 1);
    // The detail's top bar names the listing by its stored title.
    EXPECT_EQ(marketDetailTitle(*store, QStringLiteral("sample-macd")), QStringLiteral("MACD 交叉"));
    // From here on the name hides the fixture's list of the same name; this one holds the cards of
    // the community view.
    const QList<MarketCommunityCard> acquired = marketCommunityCards(*store, QStringLiteral("acquired"));
    ASSERT_EQ(acquired.size(), 2);
    // The acquisition above went to the fixture's callback, not to the store, so there is still no
    // record to show.
    EXPECT_EQ(acquired.last().lines, QList<MarketCommunityLine>{{fullDesktopText(QStringLiteral("暂无获取记录"))}});
    EXPECT_EQ(marketDetailTitle(*store, QStringLiteral("unknown")), fullDesktopText(QStringLiteral("作品不存在")));
    shown->closeCommunity();
    // Leaving the detail is what searches again, which makes this the second search.
    ASSERT_TRUE(settled(2));
    EXPECT_FALSE(shown->view().has_value());

    // Own publications, acquired copies and follows reload the catalogue.
    QTest::mouseClick(shown->findChild<QPushButton *>(QStringLiteral("marketplace-view-mine")), Qt::LeftButton);
    ASSERT_TRUE(settled(3));
    EXPECT_EQ(shown->view(), QStringLiteral("mine"));
    // A raised publication counter opens the own publications.
    shown->closeCommunity();
    ASSERT_TRUE(settled(4));
    // The count rises from its default to 1, and the rise opens the view.
    shown->setPublishRequests(1);
    EXPECT_EQ(shown->view(), QStringLiteral("mine"));
}

TEST_F(QuantModelMarketplaceTest, ASampleCardsTitleOpensTheModelDetailAndBackReturns)
{
    const auto shown = page();
    clock.advanceBy(std::chrono::milliseconds(0));
    ASSERT_TRUE(settled(1));
    // Another listing's title opens nothing.
    ASSERT_TRUE(test::clickCardAt(QStringLiteral("lin-ema-cross"), QPoint(90, 50), shown.get()));
    EXPECT_EQ(shown->modelDetail(), nullptr);

    ASSERT_TRUE(test::clickCardAt(QStringLiteral("sample-macd"), QPoint(90, 50), shown.get()));
    // Read straight after the click, with no wait: the detail is built from the listing the page
    // already has.
    QuantModelDetail *detail = shown->modelDetail();
    ASSERT_NE(detail, nullptr);
    EXPECT_EQ(detail->objectName(), QStringLiteral("model-detail-sample-macd"));
    EXPECT_TRUE(detail->isVisible());

    // Installing acquires the latest release; the heart follows the store.
    QTest::mouseClick(detail->findChild<QPushButton *>(QStringLiteral("model-detail-install")), Qt::LeftButton);
    // The detail's install button ends in the same callback as the card's acquire part, with the
    // same release.
    ASSERT_TRUE(waitUntil([&] { return !acquired.isEmpty(); }));
    EXPECT_EQ(acquired, QStringList{QStringLiteral("sample-macd@2")});
    QTest::mouseClick(detail->findChild<QPushButton *>(QStringLiteral("model-detail-back")), Qt::LeftButton);
    EXPECT_EQ(shown->modelDetail(), nullptr);
    // Going back has to uncover the grid, not just drop the detail.
    EXPECT_EQ(test::gridShowing(QStringLiteral("sample-macd"), shown.get()), shown->grid());
}

TEST_F(QuantModelMarketplaceTest, AListingsDetailShowsTheBacktestItsReleaseCarries)
{
    const auto shown = page();
    clock.advanceBy(std::chrono::milliseconds(0));
    ASSERT_TRUE(settled(1));
    // The demo listings carry the engine's own runs of their projects.
    for (const QuantMarketplaceModel &model : shown->models())
        EXPECT_EQ(model.backtest.has_value(), model.id != u"mira-python-momentum") << model.id.toStdString();
    shown->openCommunity(QStringLiteral("detail:sample-macd"));
    // The record is the content of the detail's "回测结果" tab.
    ASSERT_TRUE(waitUntil([&] { return shown->findChild<QPushButton *>(QStringLiteral("community-tab-回测结果")) != nullptr; }));
    QTest::mouseClick(shown->findChild<QPushButton *>(QStringLiteral("community-tab-回测结果")), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return shown->findChild<QWidget *>(QStringLiteral("market-backtest")) != nullptr; }));
    EXPECT_NE(shown->findChild<QWidget *>(QStringLiteral("market-backtest-equity")), nullptr);
}

// The type a listing's page sets its texts in is made ready while the
// catalogue waits, once its cards have come; a font the page uses that the
// preparation leaves out pays the whole fallback search at the opening.
TEST_F(QuantModelMarketplaceTest, AListingsPageSetsItsTextsOnlyInTheTypeMadeReadyWhileTheCatalogueWaits)
{
    // Put straight into the server's state before a page asks for it, so that the discussion tab
    // has a comment whose fonts can be checked.
    backend.state().marketplace->comments.append({QStringLiteral("c0"), QStringLiteral("sample-macd"), QStringLiteral("author-x"),
                                                   QStringLiteral("comment"), std::nullopt, QStringLiteral("2026-01-02T08:00:00.000Z")});
    const auto shown = page();
    clock.advanceBy(std::chrono::milliseconds(0));
    ASSERT_TRUE(settled(1));
    // One turn more than there are faces. The turns have no length, so virtual time stands still
    // and no typing delay or other timer is reached on the way.
    for (qsizetype step = 0; step <= MarketDetailType::faces().size(); ++step)
        clock.advanceBy(std::chrono::milliseconds(0));
    EXPECT_TRUE(MarketDetailType::ready());

    // Compares pixel size and weight, the two values a prepared face is listed by; the family is
    // not looked at.
    const auto prepared = [](const QFont &font) {
        const QList<MarketDetailType::Face> &faces = MarketDetailType::faces();
        return std::any_of(faces.cbegin(), faces.cend(), [&](const MarketDetailType::Face &face) {
            return face.size == font.pixelSize() && face.weight == font.weight();
        });
    };
    const auto describe = [](const QString &text, const QFont &font) {
        return QStringLiteral("\"%1\" in %2 px, weight %3").arg(text).arg(font.pixelSize()).arg(font.weight()).toStdString();
    };
    shown->openCommunity(QStringLiteral("detail:sample-macd"));
    // The tab button can come before the comments do, and without them the discussion would have
    // too little text to check.
    ASSERT_TRUE(waitUntil([&] { return store->comments().size() == 1 && shown->findChild<QPushButton *>(QStringLiteral("community-tab-讨论")); }));
    for (const char *tab : {"作品介绍", "回测结果", "参数与逻辑", "版本记录", "讨论"}) {
        SCOPED_TRACE(tab);
        // Looked up on each pass, as choosing a tab may build the tabs again.
        auto *button = shown->findChild<QPushButton *>(QStringLiteral("community-tab-") + QString::fromUtf8(tab));
        ASSERT_NE(button, nullptr);
        QTest::mouseClick(button, Qt::LeftButton);
        ASSERT_TRUE(waitUntil([&] { return shown->community()->tab() == QString::fromUtf8(tab); }));
        // Lets pending layout and show events run, so that isVisible() below speaks of the tab
        // just opened.
        QCoreApplication::processEvents();
        for (const QLabel *label : shown->community()->findChildren<QLabel *>()) {
            // Hidden or empty labels set no text and so need no prepared font.
            if (label->isVisible() && !label->text().isEmpty()) {
                EXPECT_TRUE(prepared(label->font())) << describe(label->text(), label->font());
            }
        }
        // Taken by the base class, so that buttons of other kinds than QPushButton are covered
        // too.
        for (const QAbstractButton *pressed : shown->community()->findChildren<QAbstractButton *>()) {
            if (pressed->isVisible() && !pressed->text().isEmpty()) {
                EXPECT_TRUE(prepared(pressed->font())) << describe(pressed->text(), pressed->font());
            }
        }
        // Painted rows have no meta-object of their own to find them by.
        for (const QWidget *child : shown->community()->findChildren<QWidget *>()) {
            const auto *rows = dynamic_cast<const MarketTextRows *>(child);
            if (!rows || !rows->isVisible())
                continue;
            for (const MarketTextRow &row : rows->rows()) {
                EXPECT_TRUE(prepared(row.font)) << describe(row.text, row.font);
                // The lead of a row has a font of its own, which counts when there is a lead to
                // paint.
                if (!row.lead.isEmpty()) {
                    EXPECT_TRUE(prepared(row.leadFont)) << describe(row.lead, row.leadFont);
                }
            }
        }
    }
}

// The discussion's painted replies choose the comment answered; "取消回复"
// shows only while one is chosen.
TEST_F(QuantModelMarketplaceTest, AReplyInTheDiscussionChoosesItsCommentUntilCancelled)
{
    // Three comments with ids c0 to c2, so that the row pressed can be told from its neighbours.
    for (int i = 0; i < 3; ++i)
        backend.state().marketplace->comments.append({QStringLiteral("c%1").arg(i), QStringLiteral("sample-macd"), QStringLiteral("author-x"),
                                                       QStringLiteral("comment %1").arg(i), std::nullopt, QStringLiteral("2026-01-02T08:00:00.000Z")});
    const auto shown = page();
    clock.advanceBy(std::chrono::milliseconds(0));
    ASSERT_TRUE(settled(1));
    shown->openCommunity(QStringLiteral("detail:sample-macd"));
    ASSERT_TRUE(waitUntil([&] { return store->comments().size() == 3 && shown->findChild<QPushButton *>(QStringLiteral("community-tab-讨论")); }));
    QTest::mouseClick(shown->findChild<QPushButton *>(QStringLiteral("community-tab-讨论")), Qt::LeftButton);
    MarketDiscussionList *comments = nullptr;
    ASSERT_TRUE(waitUntil([&] {
        // Fetched again on each try: the list may be replaced while the comments come in, and the
        // pointer kept has to be the one that met the condition.
        comments = shown->findChild<MarketDiscussionList *>(QStringLiteral("community-comments"));
        return comments && comments->rows().size() == 3 && comments->isVisible();
    }));
    EXPECT_EQ(shown->findChild<QPushButton *>(QStringLiteral("community-reply-cancel")), nullptr);
    // The replies are painted and are no widgets, so the click goes to the list at the place it
    // gives for row 1. That row belongs to c1.
    QTest::mouseClick(comments, Qt::LeftButton, {}, comments->replyRect(1).center());
    ASSERT_TRUE(waitUntil([&] { return shown->findChild<QPushButton *>(QStringLiteral("community-reply-cancel")) != nullptr; }));
    EXPECT_EQ(shown->community()->replyTo(), QStringLiteral("c1"));
    QTest::mouseClick(shown->findChild<QPushButton *>(QStringLiteral("community-reply-cancel")), Qt::LeftButton);
    // Cancelling has to take the button away again, not just clear the choice.
    ASSERT_TRUE(waitUntil([&] { return shown->findChild<QPushButton *>(QStringLiteral("community-reply-cancel")) == nullptr; }));
    EXPECT_FALSE(shown->community()->replyTo().has_value());
}

TEST_F(QuantModelMarketplaceTest, AnOpenListingTakesTheNewSchemesColoursWhenTheSchemeChanges)
{
    // Sets a known start, so that light and then dark below are both real changes.
    ApplicationThemeInstaller::apply(*qApp, Brightness::dark);
    const auto shown = page();
    clock.advanceBy(std::chrono::milliseconds(0));
    ASSERT_TRUE(settled(1));
    shown->openCommunity(QStringLiteral("detail:sample-macd"));
    // Finds the tab anew at each call, as the rebuild puts a new button in its place and a kept
    // pointer would go stale.
    const auto tab = [&] { return shown->findChild<QPushButton *>(QStringLiteral("community-tab-讨论")); };
    ASSERT_TRUE(waitUntil([&] { return tab() && tab()->isVisible(); }));
    for (const Brightness scheme : {Brightness::light, Brightness::dark}) {
        SCOPED_TRACE(scheme == Brightness::light ? "light" : "dark");
        ApplicationThemeInstaller::apply(*qApp, scheme);
        // The rebuild waits a turn, as the settings' change is still being delivered.
        ASSERT_TRUE(waitUntil([&] {
            // The rebuild hangs on the virtual clock, which does not move by itself while
            // waitUntil polls. Without this step the condition would never come true.
            clock.advanceBy(std::chrono::milliseconds(16));
            return tab() && tab()->isVisible() &&
                   tab()->palette().color(QPalette::ButtonText) == FullDesktopPalette::text(tab());
        })) << "the tab's text stays " << (tab() ? tab()->palette().color(QPalette::ButtonText).name().toStdString() : "")
            << " against the scheme's " << (tab() ? FullDesktopPalette::text(tab()).name().toStdString() : "");
    }
    // The scheme belongs to the application and would otherwise carry over into the tests after
    // this one.
    ApplicationThemeInstaller::apply(*qApp, Brightness::light);
}

TEST_F(QuantModelMarketplaceTest, RefreshWhileLoadingAndThePeriodSendNothing)
{
    const auto shown = page();
    clock.advanceBy(std::chrono::milliseconds(0));
    ASSERT_TRUE(settled(1));
    auto *refresh = shown->findChild<QPushButton *>(QStringLiteral("marketplace-refresh"));
    QTest::mouseClick(refresh, Qt::LeftButton);
    // Makes sure that the second press meets a running search. No events are handled between the
    // two clicks, so the answer cannot slip in.
    ASSERT_TRUE(store->loading());
    QTest::mouseClick(refresh, Qt::LeftButton);
    ASSERT_TRUE(settled(2));
    const QList<MarketModelCard> cards = shown->cards();
    shown->findChild<QPushButton *>(QStringLiteral("marketplace-period"))->menu()->actions().at(2)->trigger();
    EXPECT_EQ(shown->criteria().period(), QStringLiteral("1Y"));
    // The period changes the criteria alone: the same cards stay, in the same order.
    EXPECT_EQ(shown->cards(), cards);
    // The next search is the barrier: neither the second press nor the
    // period sent one.
    QTest::mouseClick(shown->findChild<QPushButton *>(QStringLiteral("marketplace-sort-2")), Qt::LeftButton);
    ASSERT_TRUE(settled(3));
    EXPECT_EQ(searches().last(), QStringLiteral(R"({"query":"","sort":"MOST_INSTALLED","page":0,"size":50})"));
}

// Uses a page of its own, since the count is given at construction and page() has no argument for
// it.
TEST_F(QuantModelMarketplaceTest, APublicationCountOpensTheOwnPublications)
{
    QuantModelMarketplace::Options options;
    options.store = store;
    options.publishRequests = 1;
    QuantModelMarketplace opened(std::move(options));
    // A count above zero at construction opens the view at once, before the page is shown or the
    // clock moves.
    EXPECT_EQ(opened.view(), QStringLiteral("mine"));
    opened.closeCommunity();
    EXPECT_FALSE(opened.view().has_value());
    // The same count as before is no new publication, so the closed view stays closed; the rise to
    // 2 opens it.
    opened.setPublishRequests(1);
    EXPECT_FALSE(opened.view().has_value());
    opened.setPublishRequests(2);
    EXPECT_EQ(opened.view(), QStringLiteral("mine"));
    clock.advanceBy(std::chrono::milliseconds(0));
    // Opening, closing and reopening come to two searches in all, not one for each call.
    ASSERT_TRUE(settled(2));
}

// A page kept for the next visit starts over in place: what a page just made
// shows, a search of the default criteria a turn later, and nothing of the
// visit before (its pending search, its criteria, its listing or model).
TEST_F(QuantModelMarketplaceTest, AStartedOverPageShowsWhatANewPageShowsWithTheSameWidgets)
{
    const auto shown = page({QStringLiteral("stock")});
    // Low enough for the cards to overflow, so that there is a scroll position to reset.
    shown->resize(1280, 400);
    clock.advanceBy(std::chrono::milliseconds(0));
    ASSERT_TRUE(settled(1));
    // Kept as the measure for later: each start over has to send this very body again.
    const QString opening = searches().first();
    auto *search = shown->findChild<QLineEdit *>(QStringLiteral("marketplace-search"));
    QTest::mouseClick(shown->findChild<QPushButton *>(QStringLiteral("marketplace-market-stock")), Qt::LeftButton);
    QTest::mouseClick(shown->findChild<QPushButton *>(QStringLiteral("marketplace-sort-1")), Qt::LeftButton);
    ASSERT_TRUE(settled(3));
    // Sends nothing, so the count goes on from 3 to 4 with the chip's second press. The page is
    // left sorted by newest, with another period and no asset filter.
    shown->findChild<QPushButton *>(QStringLiteral("marketplace-period"))->menu()->actions().at(2)->trigger();
    QTest::mouseClick(shown->findChild<QPushButton *>(QStringLiteral("marketplace-market-stock")), Qt::LeftButton);
    ASSERT_TRUE(settled(4));
    QScrollBar *bar = shown->findChild<QScrollArea *>(QStringLiteral("quant-marketplace-scroll"))->verticalScrollBar();
    ASSERT_GT(bar->maximum(), 0);
    bar->setValue(bar->maximum());
    // A QPointer turns null when its widget is destroyed, which shows at the end whether the page
    // kept its widgets or built new ones.
    const QPointer<QLineEdit> sameSearch(search);
    const QPointer<MarketCardGrid> sameGrid(shown->grid());

    const std::pair<const char *, std::function<void()>> visits[] = {
        {"a listing", [&] { shown->openCommunity(QStringLiteral("detail:sample-macd")); }},
        {"a model", [&] { test::clickCardAt(QStringLiteral("sample-macd"), QPoint(90, 50), shown.get()); }},
        {"a view", [&] { shown->openCommunity(QStringLiteral("acquired")); }},
    };
    // The first pass starts from the changed criteria and the scrolled page set up above. The
    // later ones start from a page already started over, and add what the other kinds of visit
    // leave behind.
    for (const auto &[open, visit] : visits) {
        SCOPED_TRACE(open);
        visit();
        // Without this, a visit that failed to open would let the checks on closing pass for
        // nothing.
        ASSERT_TRUE(shown->view().has_value() || shown->modelDetail());
        // Lets the requests of the visit finish first, so that the count taken below stands still.
        ASSERT_TRUE(waitUntil([&] { return !store->loading(); }));
        // A search typed but not yet sent is dropped with the visit.
        QTest::keyClicks(search, QStringLiteral("rsi"));
        const qsizetype sent = searches().size();

        shown->startOver();
        EXPECT_EQ(shown->criteria(), MarketCatalogueCriteria());
        EXPECT_FALSE(shown->view().has_value());
        EXPECT_EQ(shown->modelDetail(), nullptr);
        EXPECT_TRUE(search->text().isEmpty());
        // The clear action is hidden while there is no text to clear.
        EXPECT_FALSE(search->actions().last()->isVisible());
        EXPECT_TRUE(shown->grid()->isVisible());
        EXPECT_EQ(bar->value(), 0);
        EXPECT_TRUE(shown->findChild<QPushButton *>(QStringLiteral("marketplace-featured"))->isChecked());
        EXPECT_FALSE(shown->findChild<QPushButton *>(QStringLiteral("marketplace-market-stock"))->isChecked());
        EXPECT_EQ(shown->findChild<QPushButton *>(QStringLiteral("marketplace-period"))->text(), QStringLiteral("1M"));
        // startOver() itself sends nothing. The search follows with the zero-delay turn after it,
        // as on a new page.
        EXPECT_EQ(searches().size(), sent);
        clock.advanceBy(std::chrono::milliseconds(0));
        ASSERT_TRUE(settled(sent + 1));
        EXPECT_EQ(searches().last(), opening);
        // The next search is the barrier: the typed one never went.
        clock.advanceBy(std::chrono::milliseconds(400));
        QTest::mouseClick(shown->findChild<QPushButton *>(QStringLiteral("marketplace-refresh")), Qt::LeftButton);
        ASSERT_TRUE(settled(sent + 2));
        EXPECT_EQ(searches().last(), opening);
    }
    // Compared after three rounds: both pointers still being set means that startOver() reset the
    // widgets in place.
    EXPECT_EQ(sameSearch.data(), search);
    EXPECT_EQ(sameGrid.data(), shown->grid());

    // After a publication the page starts over on the own publications.
    shown->setPublishRequests(1);
    // Closed first, so that it is startOver() that opens the view again.
    shown->closeCommunity();
    shown->startOver();
    EXPECT_EQ(shown->view(), QStringLiteral("mine"));
    ASSERT_NE(shown->community(), nullptr);
    EXPECT_TRUE(shown->community()->isVisible());
    clock.advanceBy(std::chrono::milliseconds(0));
}

TEST_F(QuantModelMarketplaceTest, StatisticsAndTheNarrowSearchFieldFrom900OfTheColumn)
{
    // The column is 36 narrower than the page, so the two cases give columns of 899 and 900, one
    // on each side of the limit.
    const struct {
        int pageWidth;
        bool statistics;
    } cases[] = {{899 + 36, false}, {900 + 36, true}};
    // Inside the loop this name hides the namespace test.
    for (const auto &test : cases) {
        const auto shown = page({}, test.pageWidth);
        QWidget *statistics = shown->findChild<QWidget *>(QStringLiteral("marketplace-statistics"));
        EXPECT_EQ(statistics->isVisible(), test.statistics) << test.pageWidth;
        const int field = shown->findChild<QLineEdit *>(QStringLiteral("marketplace-search"))->width();
        // From 900 on the field takes 53 percent of the column, 900 x 53 / 100 = 477; below that
        // it fills the whole 899.
        EXPECT_EQ(field, test.statistics ? 900 * 53 / 100 : 899) << test.pageWidth;
        clock.advanceBy(std::chrono::milliseconds(0));
    }
}

TEST_F(QuantModelMarketplaceTest, ALanguageChangeBuildsTheOpenPageAgainKeepingTheSearchAndTheCards)
{
    const auto shown = page();
    clock.advanceBy(std::chrono::milliseconds(0));
    ASSERT_TRUE(settled(1));
    // Held weakly, to see the old field destroyed by the rebuild.
    const QPointer<QLineEdit> before = shown->findChild<QLineEdit *>(QStringLiteral("marketplace-search"));
    QTest::keyClicks(before, QStringLiteral("rsi"));
    clock.advanceBy(std::chrono::milliseconds(300));
    ASSERT_TRUE(settled(2));
    const qsizetype cardCount = shown->cards().size();

    QEvent change(QEvent::LanguageChange);
    // Sent twice in one turn. The rebuild waits for the clock, and the single search field found
    // below shows that no second copy of the page is left.
    QCoreApplication::sendEvent(shown.get(), &change);
    QCoreApplication::sendEvent(shown.get(), &change);
    clock.advanceBy(std::chrono::milliseconds(0));
    EXPECT_TRUE(before.isNull());
    const auto *after = shown->findChild<QLineEdit *>(QStringLiteral("marketplace-search"));
    ASSERT_NE(after, nullptr);
    EXPECT_EQ(after->text(), QStringLiteral("rsi"));
    // The cards are back without a new search, from the listings already received.
    EXPECT_EQ(shown->cards().size(), cardCount);
    EXPECT_EQ(shown->findChildren<QLineEdit *>(QStringLiteral("marketplace-search")).size(), 1);
    // Restoring the text is no edit: the search period after it sends nothing.
    clock.advanceBy(std::chrono::milliseconds(400));
    QTest::mouseClick(shown->findChild<QPushButton *>(QStringLiteral("marketplace-sort-1")), Qt::LeftButton);
    // Exactly three: neither the rebuild nor the restored text sent a search, and the query has
    // survived as part of the criteria.
    ASSERT_TRUE(settled(3));
    EXPECT_EQ(searches().last(), QStringLiteral(R"({"query":"rsi","sort":"NEWEST","page":0,"size":50})"));
}

} // namespace
} // namespace tavrin
