#include "app/quant/presentation/quant_flow_fixture.h"

#include "app/config/app_config_file.h"
#include "app/dataSdk/utils/auth_util.h"
#include "app/localization/desktop_text/full_desktop_i18n.h"
#include "app/modules/home/views/full_desktop_quant_dashboard/full_desktop_quant_dashboard.h"
#include "app/modules/home/widgets/marketplace/market_card_clicks.h"
#include "app/modules/home/widgets/marketplace/market_publish_dialog.h"
#include "app/modules/home/widgets/marketplace/quant_marketplace_community.h"
#include "app/modules/home/widgets/marketplace/quant_model_marketplace.h"
#include "app/modules/home/workbench/marketplace/market_backtest_source.h"
#include "app/modules/home/workbench/marketplace/remote_strategy_marketplace_store.h"
#include "app/modules/home/workbench/strategy/document/strategy_composition.h"
#include "app/modules/home/workbench/strategy/draft/visual_strategy_document.h"
#include "app/modules/home/workbench/strategy/project/strategy_project_file.h"
#include "app/modules/home/workbench/strategy/strategy_test_support.h"
#include "app/quant/ziv/results/ziv_composition_execution.h"
#include "app/services/quant/quant_application_binding.h"
#include "app/quant/ziv/ziv_application_binding.h"
#include "app/quant/ziv/ziv_application_service.h"
#include "app/quant/ziv/ziv_bundle_fixture.h"
#include "backend/endpoints/marketplace/marketplace_endpoints.h"
#include "backend/endpoints/marketplace/marketplace_state.h"

#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>

namespace tavrin {
namespace {

using namespace Qt::StringLiterals;

// Two demo accounts on one terminal against the local back end's
// marketplace and the bundled engine's stand-in: one publishes a strategy
// with its run, the other finds, discusses and acquires it.
class QuantMarketplaceAccountsFlow : public test::QuantFlowFixture {
protected:
    // The settings come from a static function because the base class is built before this
    // object's own members exist.
    QuantMarketplaceAccountsFlow() : QuantFlowFixture(withSecondUser()) {}

    static BackendSettings withSecondUser()
    {
        // Everything stays as for the in-process back end except the second user, borrowed from
        // the demo settings. The account flow dereferences secondUser, so it must be set.
        BackendSettings settings = BackendSettings::inProcess();
        settings.secondUser = BackendSettings::demo().secondUser;
        return settings;
    }

    void SetUp() override
    {
        // The base comes first: the lines below use its directory, its back end and its user
        // store.
        QuantFlowFixture::SetUp();
        // The marketplace lives at the configuration's production origin.
        AppConfigFile::load(dir.filePath(u"terminal.json"_s)).install();
        // The marketplace checks the user id against the token's.
        signInAs(backend.settings().demoUser, u"100001"_s);
    }

    // The run panels follow compositions of the dashboard's documents: they
    // go before the dashboard does.
    void closeRunPanels()
    {
        // The list is emptied before the panels are deleted, so a second call finds nothing. The
        // account flow relies on this: it closes the panels midway and TearDown calls this again.
        for (QWidget *panel : std::exchange(executions_, {}))
            delete panel;
    }

    void TearDown() override
    {
        closeRunPanels();
        // Unpublished first, then shut down; the local pointer holds the engine until the shutdown
        // has finished.
        if (const std::shared_ptr<ZivApplicationService> engine = ZivApplicationBinding::service()) {
            ZivApplicationBinding::publish(nullptr);
            test::runTask(engine->shutdown());
        }
        QuantFlowFixture::TearDown();
    }

    // Signs the terminal in as that demo user; the marketplace section makes
    // its store again for the new session.
    void signInAs(const DemoUser &user, const QString &userId)
    {
        // The token is fetched by a real login and stored before install() runs, so the service is
        // installed for the new user. The caller supplies the matching id: 100001 goes with the
        // demo user and 100002 with the second one.
        LoginDTO login;
        login.username = user.username;
        login.password = user.password;
        const AuthTokenDTO token = test::runTask(AuthUtil::instance().getLoginToken(login)).data;
        ASSERT_FALSE(token.accessToken.isEmpty());
        users->setToken(token.accessToken, token.tokenType, token.refreshToken, token.expiresIn);
        users->updateOne(UserStoreKey::id, userId);
        // What a sign-in runs before it commits: the account's quant service.
        test::runTask(DependencyContainer::instance().find<QuantApplicationBinding>()->install());
    }

    FullDesktopQuantDashboard *dashboard() const { return named<FullDesktopQuantDashboard>(u"fullDesktopQuantDashboard"_s); }
    // Looked up afresh on each call, so it still works after the window was deleted and opened
    // again. The dashboard must exist.
    FullDesktopQuantDashboardState &state() const { return dashboard()->state(); }
    QuantModelMarketplace *catalogue() { return waitFor<QuantModelMarketplace>(u"quant-model-marketplace"_s); }

    // The engine's stand-in in place of the bundled engine, over the
    // account's storage.
    void useEngineStandIn()
    {
        // Needed once per sign-in that is followed by a run, since signing in installs the
        // account's own service. The replacement reads and writes that service's storage.
        bundle_.placeEngine(test::buildPath(u"bundle/MacOS/zoz-ozadeve-dezi"_s));
        const std::shared_ptr<ZivApplicationService> installed = ZivApplicationBinding::service();
        ASSERT_NE(installed, nullptr);
        ZivApplicationBinding::publish(ZivApplicationService::create(
            bundle_.layout(), bundle_.manifest(u"tavrin-quant-engine-stand-in/1"_s), installed->storage()));
    }

    // Runs the strategy's composition on the selected dataset to its end;
    // the run's id.
    QString backtest(StrategyComposition *composition, const QString &name)
    {
        // The panel outlives this call in executions_; closeRunPanels deletes it.
        auto *panel = new ZivCompositionExecution({composition, name, false, false, {}, {}});
        executions_ << panel;
        panel->show();
        EXPECT_TRUE(frameUntil([&] { return ZivApplicationBinding::service() && panel->view().startEnabled; }));
        // Searched within this panel and not by name across the application: the panel of an
        // earlier backtest still exists, hidden, with a button of the same name.
        QTest::mouseClick(panel->findChild<QWidget *>(u"composition-native-start"_s), Qt::LeftButton);
        const std::shared_ptr<ZivApplicationService> engine = ZivApplicationBinding::service();
        // The phase and the report are awaited together, because callers go on to build a record
        // from the finished run.
        const bool completed = frameUntil([&] {
            const std::optional<JsonObject> &run = engine->liveRun();
            return run && run->value(u"phase") == JsonValue(u"completed"_s) && run->value(u"report").isObject();
        });
        panel->hide();
        // On failure the message shows at most the first 600 bytes of the live run, and the empty
        // id returned lets the caller's assertion stop the test.
        if (!completed) {
            ADD_FAILURE() << "the run did not complete: "
                          << (engine->liveRun() ? Json::compact(JsonValue(*engine->liveRun())).left(600).constData() : "no run");
            return QString();
        }
        return engine->liveRun()->value(u"id").toString();
    }

    QString importBars()
    {
        // Selected by the id the import returned, so the choice does not depend on the order of
        // the dataset list.
        const QString id = importMinuteBars(u"bars.csv"_s);
        test::runTask(host->service()->datasets().select(id));
        return id;
    }

    test::ZivBundleFixture bundle_;
    QList<QWidget *> executions_;
};

// The record of a run without what names that run and that model.
JsonObject withoutIds(JsonObject record)
{
    // Two runs of equal models on equal bars still differ in these five keys. Whatever remains,
    // metrics included, must match exactly.
    for (const char16_t *key : {u"runId", u"createdAt", u"resultId", u"inputId", u"modelSha256"})
        record.remove(QStringView(key));
    return record;
}

// Account A publishes, account B acquires, and A looks again at the end. Ids taken on A's side,
// sourceId, runId and listingId, are what later steps use to recognise the same work from B's
// side.
TEST_F(QuantMarketplaceAccountsFlow, APublishedRunReachesAnotherAccountWhoseCopyBacktestsToTheSameRecord)
{
    openQuantDashboard();
    importBars();
    useEngineStandIn();

    // Account A: a strategy of "我的策略", backtested.
    ASSERT_TRUE(click(u"quant-section-我的策略"_s));
    ASSERT_TRUE(click(u"quant-new-strategy"_s));
    ASSERT_TRUE(click(u"quant-create-confirm"_s));
    ASSERT_TRUE(frameUntil([&] { return !state().strategy().isEmpty() && !openDialog(); }));
    const QString name = state().strategy();
    StrategyComposition *composition = state().documentFor(name).composition();
    ASSERT_NE(composition, nullptr);
    JsonObject drawn = test::exampleMinuteComposition(composition->projectId());
    *composition = StrategyComposition::restore(drawn);
    // Copied out as text because it is still needed after the window, and the composition with it,
    // has been deleted.
    const QString sourceId = composition->projectId();
    const QString runId = backtest(composition, name);
    ASSERT_FALSE(runId.isEmpty());

    // "发布模型": the dialog's defaults, that run attached, "提交审核".
    ASSERT_TRUE(click(u"quant-section-模型市场"_s));
    ASSERT_TRUE(click(u"marketplace-publish"_s));
    ASSERT_TRUE(click(u"market-publication-continue"_s));
    auto *publish = waitFor<MarketPublishDialog>(u"market-publish-dialog"_s);
    ASSERT_NE(publish, nullptr);
    EXPECT_EQ(publish->form().text(u"title"_s), name);
    // A cover picked from a PNG file.
    QTemporaryDir coverDir;
    // Width and height differ, so a cover turned on its side would fail the size check below as
    // well.
    QImage coverImage(48, 32, QImage::Format_RGB32);
    coverImage.fill(QColor(0x20, 0x80, 0x60));
    const QString coverPath = coverDir.filePath(u"cover.png"_s);
    ASSERT_TRUE(coverImage.save(coverPath, "PNG"));
    // The answer is queued before the click, since the click is what asks the picker for a file.
    picker->answers.push_back(coverPath);
    ASSERT_TRUE(click(u"market-publish-cover"_s));
    ASSERT_TRUE(frameUntil([&] { return !publish->form().cover().isEmpty(); }));
    const QString cover = publish->form().cover();
    // The form holds the cover as base64 text of a PNG; decoding it must give back 48 by 32.
    EXPECT_EQ(QImage::fromData(QByteArray::fromBase64(cover.toLatin1()), "PNG").size(), coverImage.size());
    // The runs load in the background, and the run is chosen only once that list is complete.
    ASSERT_TRUE(frameUntil([&] { return !publish->loadingRuns(); }));
    test::runTask(publish->selectRun(runId));
    ASSERT_TRUE(publish->form().backtest.has_value());
    ASSERT_TRUE(click(u"market-submit"_s));
    ASSERT_TRUE(frameUntil([&] { return named(u"market-publish-dialog"_s) == nullptr; }));
    ASSERT_TRUE(frameUntil([&] { return catalogue()->view() == u"mine"_s; }));
    // This pointer keeps A's store alive, which lets the wait after B's sign-in tell the old store
    // from the new one.
    std::shared_ptr<RemoteStrategyMarketplaceStore> store = catalogue()->store();
    ASSERT_TRUE(frameUntil([&] { return store->ownedFor(sourceId).has_value(); }));
    const JsonObject listing = *store->ownedFor(sourceId);
    const QString listingId = listing.value(u"id").toString();
    // The fields of the latest release are kept as the reference that B's own backtest is compared
    // with.
    const JsonObject publishedFields = StrategyMarketplaceStore::latest(listing).value(u"fields").toObject();
    EXPECT_EQ(publishedFields.value(u"coverBase64"), JsonValue(cover));
    const JsonObject published = publishedFields.value(u"backtest").toObject();
    EXPECT_EQ(published.value(u"runId"), JsonValue(runId));
    // "我的发布" lists it; "准备更新" opens the dialog for its source strategy.
    EXPECT_NE(waitFor(u"community-action-2-"_s + listingId), nullptr);
    ASSERT_TRUE(click(u"community-action-8-"_s + sourceId));
    auto *update = waitFor<MarketPublishDialog>(u"market-publish-dialog"_s);
    ASSERT_NE(update, nullptr);
    EXPECT_EQ(update->form().text(u"title"_s), name);
    // The dialog is ended through its signal with false and nothing is submitted, so the listing
    // keeps its single release.
    emit update->finished(false);
    ASSERT_TRUE(frameUntil([&] { return named(u"market-publish-dialog"_s) == nullptr; }));

    // Account B imports the same CSV and finds the listing.
    signInAs(*backend.settings().secondUser, u"100002"_s);
    // The service was replaced by the sign-in, so its datasets have to load again before the
    // import.
    ASSERT_TRUE(frameUntil([&] { return host->service() && host->service()->datasets().loaded(); }));
    importBars();
    useEngineStandIn();
    ASSERT_TRUE(click(u"community-back"_s));
    ASSERT_TRUE(test::clickShownCard([&](auto shown) { return frameUntil(shown); }, listingId, MarketCardPart::details));
    // Waits until the section has dropped A's store and the new one knows the listing. Without the
    // first half the old store, which holds the listing already, would satisfy the wait.
    ASSERT_TRUE(frameUntil([&] { return catalogue()->store() != store && catalogue()->store()->listing(listingId).has_value(); }));
    store = catalogue()->store();
    EXPECT_EQ(store->currentAuthorId(), u"100002"_s);
    ASSERT_TRUE(click(u"community-tab-回测结果"_s));
    EXPECT_NE(waitFor(u"market-backtest"_s), nullptr);
    ASSERT_TRUE(click(u"community-tab-版本记录"_s));
    EXPECT_NE(waitFor(u"community-release-backtest-1"_s), nullptr);
    ASSERT_TRUE(click(u"community-tab-参数与逻辑"_s));
    ASSERT_TRUE(click(u"community-tab-讨论"_s));
    auto *comment = waitFor<QPlainTextEdit>(u"community-comment"_s);
    ASSERT_NE(comment, nullptr);
    QTest::keyClicks(comment, u"Does it hold on 5m bars?"_s);
    ASSERT_TRUE(click(u"community-comment-send"_s));
    // The comment must have arrived and the editor must be empty again; either one alone could be
    // seen halfway through the sending.
    ASSERT_TRUE(frameUntil([&] { return marketDiscussionRows(*store, listingId).size() == 1 && comment->toPlainText().isEmpty(); }));
    EXPECT_EQ(marketDiscussionRows(*store, listingId).first().text, u"Does it hold on 5m bars?"_s);
    ASSERT_TRUE(click(u"community-detail-favorite"_s));
    ASSERT_TRUE(frameUntil([&] { return store->favorites().contains(listingId); }));
    ASSERT_TRUE(click(u"community-detail-follow"_s));
    // Favourites are kept by listing id but follows by author id, here A's user id.
    ASSERT_TRUE(frameUntil([&] { return store->follows().contains(u"100001"_s); }));

    // "加入我的策略": the copy "v1 · 来自市场", backtested on the same bars.
    ASSERT_TRUE(click(u"community-acquire"_s));
    // The copy is looked for under the original name with " (2)" added. The wait for busy() to end
    // covers the rest of the acquisition.
    ASSERT_TRUE(frameUntil([&] { return state().strategies().names().contains(name + u" (2)"_s) && !state().busy(); }));
    const QString copy = name + u" (2)"_s;
    EXPECT_EQ(state().activeSection(), u"我的策略"_s);
    EXPECT_EQ(state().strategies().entries().first().version, u"v1 · 来自市场"_s);
    StrategyComposition *copied = state().documentFor(copy).composition();
    ASSERT_NE(copied, nullptr);
    // The origin names the listing and the release, so a copy of the first release ends in ".v1".
    // The copy's own projectId is what its runs are looked up by below.
    EXPECT_EQ(copied->originProjectId(), u"market.%1.v1"_s.arg(listingId));
    const QString copyRun = backtest(copied, copy);
    ASSERT_FALSE(copyRun.isEmpty());
    const QString copyContents = QString::fromUtf8(StrategyProjectFile::encode(state().documentFor(copy)));
    // B's record is rebuilt from B's engine and the copy's encoded file, without touching the
    // published one.
    const JsonObject rebuilt = test::runTask(MarketBacktestSource(ZivApplicationBinding::service(), copyContents, copied->projectId()).load(copyRun));
    EXPECT_EQ(withoutIds(rebuilt), withoutIds(published));
    // The hashes must differ although the results agree, which is why withoutIds leaves
    // modelSha256 out of the comparison.
    EXPECT_NE(rebuilt.value(u"modelSha256"), published.value(u"modelSha256"));
    ASSERT_EQ(store->acquisitions().size(), 1);
    const QString copyId = state().strategyId(copy);

    // B's list keeps its ids when the dashboard opens again.
    closeRunPanels();
    delete window;
    window = nullptr;
    settle();
    openQuantDashboard();
    EXPECT_EQ(state().strategyId(copy), copyId);

    // A sees one acquisition of the listing.
    signInAs(backend.settings().demoUser, u"100001"_s);
    ASSERT_TRUE(click(u"quant-section-模型市场"_s));
    ASSERT_TRUE(click(u"marketplace-view-mine"_s));
    // The mine view may still show B's store for a moment; the author id proves the switch, and
    // ownedFor that A's listings are loaded.
    ASSERT_TRUE(frameUntil([&] { return catalogue()->store()->currentAuthorId() == u"100001"_s && catalogue()->store()->ownedFor(sourceId); }));
    EXPECT_EQ(catalogue()->store()->downloads(listingId), 1);
}

// The confirmation of an acquisition lost on the way: the copy is kept, and
// the store confirms that copy later instead of making a second.
TEST_F(QuantMarketplaceAccountsFlow, AnAcquisitionCutOffBeforeItsConfirmationResumesWithoutASecondCopy)
{
    openQuantDashboard();
    ASSERT_TRUE(click(u"quant-section-模型市场"_s));
    const QString prefix = MarketplaceEndpoints::prefix();
    // Fetched before the fallback below is added, so this is the marketplace's original handler
    // and the fallback can hand requests on to it without calling itself.
    const BackendHandler service = *backend.routes().find("POST", prefix + u"/x"_s);
    // The handler captures this by reference, so setting it to false later brings the route back
    // without registering anything again.
    bool offline = true;
    // Only paths ending in "/confirm" get the 503. Other requests under "/acquisitions/" reach the
    // marketplace as usual, and requests outside that prefix do not come here.
    backend.routes().addFallback(prefix + u"/acquisitions/"_s, [&](const BackendRequest &request) {
        return offline && request.path.endsWith(u"/confirm") ? BackendResponse::json(JsonObject{{u"code"_s, 1}, {u"msg"_s, u"DOWN:x"_s}}, 503)
                                                             : service(request);
    });
    ASSERT_TRUE(test::clickShownCard([&](auto shown) { return frameUntil(shown); }, u"sample-ema"_s, MarketCardPart::details));
    ASSERT_NE(catalogue(), nullptr);
    const std::shared_ptr<RemoteStrategyMarketplaceStore> store = catalogue()->store();
    ASSERT_NE(store, nullptr);
    ASSERT_TRUE(click(u"community-acquire"_s));
    ASSERT_TRUE(frameUntil([&] { return state().strategies().names().contains(u"双 EMA 趋势"_s) && !state().busy(); }));
    // The two sides disagree on purpose at this point: the terminal has the copy but counts no
    // acquisition, while the back end holds one that is unconfirmed.
    EXPECT_TRUE(store->acquisitions().isEmpty());
    EXPECT_EQ(backend.state().marketplace->acquisitions.size(), 1);
    EXPECT_FALSE(backend.state().marketplace->acquisitions.front().confirmed);

    // Back online, the section's next search confirms the kept copy.
    offline = false;
    ASSERT_TRUE(click(u"quant-section-模型市场"_s));
    ASSERT_TRUE(frameUntil([&] { return store->acquisitions().size() == 1 && !state().busy(); }));
    // filter() matches part of a name, so a second copy called "双 EMA 趋势 (2)" would be counted as
    // well.
    EXPECT_EQ(state().strategies().names().filter(u"双 EMA 趋势"_s).size(), 1);
    // The confirmed acquisition must name the copy made while offline, which ties it to the
    // strategy already in the list.
    EXPECT_EQ(store->acquisitions().first().value(u"localName"), JsonValue(u"双 EMA 趋势"_s));
    ASSERT_EQ(backend.state().marketplace->acquisitions.size(), 1);
    EXPECT_TRUE(backend.state().marketplace->acquisitions.front().confirmed);
}

// The community views by mouse: another author's page followed by a quick
// double press that sends one follow, the own page's profile edited, a
// listing the store does not hold.
TEST_F(QuantMarketplaceAccountsFlow, AuthorPagesFollowOnceForADoublePressAndEditTheOwnProfile)
{
    // Switched on before the dashboard opens, so the count of follow requests further down misses
    // none.
    backend.recordRequests(true);
    openQuantDashboard();
    ASSERT_TRUE(click(u"quant-section-模型市场"_s));
    ASSERT_TRUE(test::clickShownCard([&](auto shown) { return frameUntil(shown); }, u"sample-macd"_s, MarketCardPart::details));
    ASSERT_TRUE(click(u"community-detail-author"_s));
    QuantModelMarketplace *page = catalogue();
    ASSERT_TRUE(frameUntil([&] { return page->view() == u"author:sample-author"_s; }));
    const std::shared_ptr<RemoteStrategyMarketplaceStore> store = page->store();
    auto *follow = waitFor<QPushButton>(u"community-action-9-sample-author"_s);
    ASSERT_NE(follow, nullptr);
    // No wait stands between the two presses, so the second one comes before the test has seen the
    // first follow finish.
    QTest::mouseClick(follow, Qt::LeftButton);
    QTest::mouseClick(follow, Qt::LeftButton);
    ASSERT_TRUE(frameUntil([&] { return !page->community()->busy() && store->follows().contains(u"sample-author"_s); }));
    // The store's state alone would not show a repeated request, so the requests the back end
    // received are counted by the end of their path.
    qsizetype follows = 0;
    for (const BackendRequest &request : backend.receivedRequests())
        follows += request.path.endsWith(u"/authors/sample-author/follow") ? 1 : 0;
    EXPECT_EQ(follows, 1);
    // The followed author's published listings follow in "following".
    page->openCommunity(u"following"_s);
    EXPECT_NE(waitFor(u"community-action-5-sample-author"_s), nullptr);
    EXPECT_NE(waitFor(u"community-action-4-sample-macd"_s), nullptr);

    // A change the detail does not show rebuilds nothing.
    page->openCommunity(u"detail:sample-macd"_s);
    // A QPointer turns null when its widget is destroyed, which makes a rebuilt detail visible to
    // the test.
    const QPointer<QWidget> detail = waitFor(u"community-detail-sample-macd"_s);
    ASSERT_FALSE(detail.isNull());
    test::runTask(store->toggleFavorite(u"sample-ema"_s));
    ASSERT_TRUE(frameUntil([&] { return store->favorites().contains(u"sample-ema"_s); }));
    // Gives a rebuild the chance to happen; checked right away, the pointer would be intact
    // whether or not one was due.
    settle();
    EXPECT_FALSE(detail.isNull());
    // The counterpart: a favourite on the listing being shown does replace the detail, so the
    // check above is able to fail.
    test::runTask(store->toggleFavorite(u"sample-macd"_s));
    ASSERT_TRUE(frameUntil([&] { return detail.isNull(); }));

    // 100001 is the signed-in user, so this author page is the own one: it offers no follow action
    // and has the profile action instead.
    page->openCommunity(u"author:100001"_s);
    EXPECT_EQ(named(u"community-action-9-100001"_s), nullptr);
    ASSERT_TRUE(click(u"community-action-10-100001"_s));
    auto *name = waitFor<QLineEdit>(u"community-profile-name"_s);
    ASSERT_NE(name, nullptr);
    name->setText(u"Avery Quant"_s);
    ASSERT_TRUE(click(u"community-profile-save"_s));
    // The new name must have reached the store and the community must be idle before the view
    // changes again.
    ASSERT_TRUE(frameUntil([&] { return store->authorName() == u"Avery Quant"_s && !page->community()->busy(); }));

    page->openCommunity(u"detail:nothing-here"_s);
    auto *title = waitFor<QLabel>(u"community-top-title"_s);
    ASSERT_NE(title, nullptr);
    // Compared through fullDesktopText, so the check follows the language the terminal shows.
    EXPECT_EQ(title->text(), fullDesktopText(u"作品不存在"_s));
    ASSERT_TRUE(click(u"community-back"_s));
    // view() is empty when no community page is open, so going back from the unknown listing must
    // end in the catalogue itself.
    ASSERT_TRUE(frameUntil([&] { return !page->view().has_value(); }));
}

} // namespace
} // namespace tavrin
