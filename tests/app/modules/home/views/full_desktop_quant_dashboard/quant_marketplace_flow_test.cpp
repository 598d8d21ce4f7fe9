/*
 * Drives the dashboard's marketplace section through its widgets: taking a card into the own
 * strategies, publishing a strategy and managing the listing, and exporting and importing a
 * strategy file. Each flow test opens the dashboard first, then alternates clicks on named widgets
 * with frameUntil, which polls until the asynchronous work shows in the state. Waits on a new
 * strategy check both its name and busy(), so that the next step starts after the action has
 * ended. A last table test checks the naming rule for copies on its own, without a window.
 */
#include "app/quant/presentation/quant_flow_fixture.h"

#include "app/config/app_config_file.h"
#include "app/modules/home/views/full_desktop_quant_dashboard/full_desktop_quant_dashboard.h"
#include "app/modules/home/views/full_desktop_quant_dashboard/quant_market_acquisition.h"
#include "app/modules/home/widgets/marketplace/market_card_clicks.h"
#include "app/modules/home/widgets/marketplace/quant_model_marketplace.h"
#include "app/modules/home/workbench/marketplace/remote_strategy_marketplace_store.h"
#include "app/modules/home/workbench/strategy/document/strategy_composition.h"
#include "app/modules/home/workbench/strategy/draft/visual_strategy_document.h"

#include <QFile>
#include <QLabel>
#include <QLineEdit>

namespace tavrin {
namespace {

// The dashboard's marketplace section against the local back end's
// marketplace, signed in as the demo account.
class QuantMarketplaceFlow : public test::QuantFlowFixture {
protected:
    void SetUp() override
    {
        // The base goes first: the directory, the user store and the other members used below are
        // inherited from it.
        test::QuantFlowFixture::SetUp();
        // The marketplace lives at the configuration's production origin.
        AppConfigFile::load(dir.filePath(QStringLiteral("terminal.json"))).install();
        // The marketplace checks the user id against the token's.
        users->updateOne(UserStoreKey::id, QStringLiteral("100001"));
    }

    void openDashboard()
    {
        // install() fills the slots before they are moved into the home view; the dashboard
        // appears once its destination is selected.
        FullDesktopHomeSlots homeSlots;
        FullDesktopQuantDashboard::install(homeSlots, layouts);
        window = new QWidget;
        auto *column = new QVBoxLayout(window);
        column->setContentsMargins(0, 0, 0, 0);
        home = new FullDesktopHomeView(std::move(homeSlots), {}, window);
        column->addWidget(home);
        window->resize(1280, 800);
        window->show();
        home->selectDestination(QStringLiteral("algo_trade"));
        // The dashboard is looked up by name and may not be there yet, so the null check has to
        // come before isVisible().
        ASSERT_TRUE(frameUntil([&] { return dashboard() && dashboard()->isVisible(); }));
    }

    // The listing's "加入我的策略" on its card, once the card shows.
    ::testing::AssertionResult acquireCard(const QString &listingId)
    {
        // The wait is passed in as a callable, so the shared helper polls with this fixture's own
        // frames.
        return test::clickShownCard([&](auto shown) { return frameUntil(shown); }, listingId, MarketCardPart::acquire);
    }

    FullDesktopQuantDashboard *dashboard() const { return named<FullDesktopQuantDashboard>(QStringLiteral("fullDesktopQuantDashboard")); }
    // Dereferences the lookup, so it may be used only once openDashboard() has found the
    // dashboard.
    FullDesktopQuantDashboardState &state() const { return dashboard()->state(); }

    std::shared_ptr<test::MemoryWorkspaceStore> layouts = std::make_shared<test::MemoryWorkspaceStore>();
};

TEST_F(QuantMarketplaceFlow, ACardsAcquisitionBecomesAStrategyAndARepeatedOneAnotherCopy)
{
    openDashboard();
    ASSERT_TRUE(frameUntil([&] { return test::gridShowing(QStringLiteral("sample-macd")) != nullptr; }));
    ASSERT_TRUE(acquireCard(QStringLiteral("sample-macd")));
    // The name can be listed while the acquisition is still finishing; busy() has to clear before
    // the section and selection are checked.
    ASSERT_TRUE(frameUntil([&] { return state().strategies().names().contains(QStringLiteral("MACD 交叉")) && !state().busy(); }));
    EXPECT_EQ(state().activeSection(), QStringLiteral("我的策略"));
    EXPECT_EQ(state().strategy(), QStringLiteral("MACD 交叉"));
    // A newly acquired strategy is expected at the head of the list.
    const QuantStrategyEntry first = state().strategies().entries().first();
    EXPECT_EQ(first.version, QStringLiteral("v2 · 来自市场"));
    const StrategyComposition *composition = state().documentFor(QStringLiteral("MACD 交叉")).composition();
    ASSERT_NE(composition, nullptr);
    // The origin joins the listing id and its release: sample-macd at v2 gives
    // market.sample-macd.v2, in step with the "v2" of the entry's version text.
    EXPECT_EQ(composition->originProjectId(), QStringLiteral("market.sample-macd.v2"));

    // The same release again: a second copy under the next free name.
    ASSERT_TRUE(click(QStringLiteral("quant-section-模型市场")));
    ASSERT_TRUE(acquireCard(QStringLiteral("sample-macd")));
    ASSERT_TRUE(frameUntil([&] { return state().strategies().names().contains(QStringLiteral("MACD 交叉 (2)")) && !state().busy(); }));
    // count() compares whole strings, so "MACD 交叉 (2)" does not add to it: the first copy keeps
    // its name and stays single.
    EXPECT_EQ(state().strategies().names().count(QStringLiteral("MACD 交叉")), 1);
}

TEST_F(QuantMarketplaceFlow, PublishingAStrategyFromTheCatalogueSubmitsItAndOpensTheOwnPublications)
{
    openDashboard();
    // Publishing needs a strategy of the account's own, so one is acquired first.
    ASSERT_TRUE(acquireCard(QStringLiteral("sample-ema")));
    ASSERT_TRUE(frameUntil([&] { return state().strategies().names().contains(QStringLiteral("双 EMA 趋势")) && !state().busy(); }));
    ASSERT_TRUE(click(QStringLiteral("quant-section-模型市场")));

    // "发布模型" asks which strategy, then opens the dialog for it.
    ASSERT_TRUE(click(QStringLiteral("marketplace-publish")));
    // Nothing is picked in between: the chooser's initial choice is taken, and the title below
    // shows which strategy that was.
    ASSERT_TRUE(click(QStringLiteral("market-publication-continue")));
    auto *title = waitFor<QLineEdit>(QStringLiteral("market-publish-title"));
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->text(), QStringLiteral("双 EMA 趋势"));
    // The keys go in after the prefilled name, so the title becomes "双 EMA 趋势 v2", which tells the
    // published title from the strategy's name.
    QTest::keyClicks(title, QStringLiteral(" v2"));
    ASSERT_TRUE(click(QStringLiteral("market-submit")));

    ASSERT_TRUE(frameUntil([&] { return named(QStringLiteral("market-publish-dialog")) == nullptr; }));
    auto *page = waitFor<QuantModelMarketplace>(QStringLiteral("quant-model-marketplace"));
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(frameUntil([&] { return page->view() == QStringLiteral("mine"); }));
    const std::shared_ptr<RemoteStrategyMarketplaceStore> store = page->store();
    ASSERT_TRUE(store);
    // The store finds a publication by the composition's project id, not by its title, so the
    // edited title does not matter here.
    const QString sourceId = state().documentFor(QStringLiteral("双 EMA 趋势")).composition()->projectId();
    // The own listings arrive asynchronously; the optional has to hold a value before it is
    // dereferenced below.
    ASSERT_TRUE(frameUntil([&] { return store->ownedFor(sourceId).has_value(); }));
    const JsonObject listing = *store->ownedFor(sourceId);
    EXPECT_EQ(listing.value(u"status"), JsonValue("published"));
    // The title is read from the fields of the listing's latest release, not from the listing
    // itself.
    EXPECT_EQ(StrategyMarketplaceStore::latest(listing).value(u"fields").toObject().value(u"title"),
              JsonValue(QStringLiteral("双 EMA 趋势 v2")));

    // "我的发布" withdraws and restores the listing, and reopens the draft.
    const QString id = listing.value(u"id").toString();
    // The row's buttons are named by action number and id: 2 withdraws and 3 restores, both with
    // the listing's id, while 0 opens the draft and takes the draft's id. Each status is awaited
    // before the next click.
    ASSERT_TRUE(click(QStringLiteral("community-action-2-") + id));
    ASSERT_TRUE(frameUntil([&] { return store->listing(id)->value(u"status") == JsonValue("withdrawn"); }));
    ASSERT_TRUE(click(QStringLiteral("community-action-3-") + id));
    ASSERT_TRUE(frameUntil([&] { return store->listing(id)->value(u"status") == JsonValue("published"); }));
    const QString draftId = store->draftFor(sourceId)->value(u"id").toString();
    ASSERT_TRUE(click(QStringLiteral("community-action-0-") + draftId));
    auto *again = waitFor<QLineEdit>(QStringLiteral("market-publish-title"));
    ASSERT_NE(again, nullptr);
    // The reopened draft holds the title as it was submitted, not the strategy's own name.
    EXPECT_EQ(again->text(), QStringLiteral("双 EMA 趋势 v2"));
}

TEST_F(QuantMarketplaceFlow, AnExportedStrategyImportsBackAndAFileOver8MiBIsRefused)
{
    openDashboard();
    ASSERT_TRUE(click(QStringLiteral("quant-section-我的策略")));
    // Runs the creation to its end, so the strategy exists before it is exported.
    test::runTask(state().createStrategy(QStringLiteral("导出样例"), QStringLiteral("可视化")));
    const QString path = dir.filePath(QStringLiteral("exported.tstrategy"));
    // The answer is queued before the action that asks for a path.
    picker->answers = {path};
    dashboard()->handleStrategyAction(QStringLiteral("导出样例"), QStringLiteral("export"));
    // The file can exist before the export has ended, so busy() is awaited too.
    ASSERT_TRUE(frameUntil([&] { return QFile::exists(path) && !state().busy(); }));
    // The picker's record joins the kind of question, the dialog's title and the suggested file
    // name, which is the strategy's name with its extension.
    EXPECT_EQ(picker->asked.last(), QStringLiteral("save 导出策略模型 导出样例.tstrategy"));

    picker->answers = {path};
    ASSERT_TRUE(click(QStringLiteral("quant-import-project")));
    // The exported original is still in the list, so the import has to take the next free name,
    // "(2)".
    ASSERT_TRUE(frameUntil([&] { return state().strategies().names().contains(QStringLiteral("导出样例 (2)")) && !state().busy(); }));
    EXPECT_EQ(state().strategies().entries().first().version, QStringLiteral("v1.0 · 已导入"));
    EXPECT_EQ(state().strategy(), QStringLiteral("导出样例 (2)"));

    // One byte over the limit: refused before it is read.
    const QString large = dir.filePath(QStringLiteral("large.tstrategy"));
    QFile file(large);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // 8 MiB is 8 × 1024 × 1024 = 8388608 bytes, and one more makes 8388609. resize() sets the
    // length without any content having to be written.
    ASSERT_TRUE(file.resize(8388609));
    file.close();
    picker->answers = {large};
    const QStringList before = state().strategies().names();
    ASSERT_TRUE(click(QStringLiteral("quant-import-project")));
    ASSERT_TRUE(frameUntil([&] { return openDialog() != nullptr; }));
    bool shown = false;
    // The message is searched for among all labels under the window, so the check does not depend
    // on the dialog's structure.
    for (QLabel *label : window->findChildren<QLabel *>())
        shown = shown || label->text().contains(QStringLiteral("策略模型文件超过 8 MB"));
    EXPECT_TRUE(shown);
    // The refused file leaves no entry behind, not even a partial one.
    EXPECT_EQ(state().strategies().names(), before);
}

// A free name is kept as it is. With "RSI" and "RSI (2)" taken the count goes on to "RSI (3)";
// "rsi" blocks "RSI" as well; a name of spaces alone falls back to "市场策略".
TEST(MarketCopyNameTest, TakenNamesGetTheNextFreeSuffixIgnoringCase)
{
    const struct {
        const char *wanted;
        QStringList names;
        const char *name;
    } cases[] = {
        {"RSI", {}, "RSI"},
        {"RSI", {QStringLiteral("rsi")}, "RSI (2)"},
        {"RSI", {QStringLiteral("RSI"), QStringLiteral("RSI (2)")}, "RSI (3)"},
        {"  ", {}, "市场策略"},
    };
    // The table holds narrow strings, some with Chinese text, so they are decoded as UTF-8 before
    // the comparison.
    for (const auto &test : cases)
        EXPECT_EQ(marketCopyName(QString::fromUtf8(test.wanted), test.names), QString::fromUtf8(test.name)) << test.wanted;
}

} // namespace
} // namespace tavrin
