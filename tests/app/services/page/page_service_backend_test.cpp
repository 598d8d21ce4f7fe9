/*
 * Signs in as the back end's demo user and takes one page service through its life: the load on
 * registration, a full run of initPage, the stamps that follow it and the reload on a return to
 * the foreground. SetUp puts an issued token into the user store before the global service starts;
 * the test then compares the getters with the demo data and checks the order of the recorded
 * requests. The steps build on each other, since each relies on the state and the request list
 * left by the one before.
 */
#include "app/services/page/page_service_fixture.h"

#include "app/dataSdk/utils/auth_util.h"

namespace tavrin {
namespace {

using test::runTask;
using test::waitUntil;

// The page service against the back end's demo data, signed in with a
// token the back end issued.
class PageServiceBackendTest : public test::PageServiceFixture {
protected:
    PageServiceBackendTest() : PageServiceFixture(BackendPaths::app()) {}

    void SetUp() override
    {
        PageServiceFixture::SetUp();
        const DemoUser &demo = backend.settings().demoUser;
        const AuthTokenDTO token =
            runTask(AuthUtil::instance().getLoginToken({.username = demo.username, .password = demo.password, .captchaId = {}, .captchaCode = {}})).data;
        ASSERT_FALSE(token.accessToken.isEmpty());
        // The global service signs in the user it finds in the store, so the token and the id must
        // be there before startGlobal, or signedIn would stay false.
        users->setToken(token.accessToken, token.tokenType, token.refreshToken, token.expiresIn);
        users->updateOne(UserStoreKey::id, QStringLiteral("u-1"));
        startGlobal();
        ASSERT_TRUE(service->signedIn()());
    }
};

QCoro::Task<QString> identifiedDevice()
{
    co_return QStringLiteral("desk-1");
}

TEST_F(PageServiceBackendTest, StartLoadsTheAddressesAndInitPageFillsEveryFieldFromTheDemoData)
{
    page = std::make_shared<PageService>(PageService::Options{.deviceId = identifiedDevice});
    DependencyContainer::instance().put<PageService>(page, {.permanent = true});
    // Registration starts the first load and hands no task back, so the test has to poll for its
    // result.
    ASSERT_TRUE(waitUntil([&] { return page->webPageConfig()() != nullptr; }));
    EXPECT_EQ(page->clauseServicePage(), QStringLiteral("https://www.tavrin.test/terms"));
    EXPECT_EQ(page->makerInfo()(), nullptr);
    // Drops what the start requested, so that the list checked next begins with the requests of
    // initPage.
    backend.clearReceivedRequests();

    runTask(page->initPage());
    // Only the first four are compared, because the device report may already have followed them;
    // it is checked from index 4 on further down.
    EXPECT_EQ(receivedPaths().mid(0, 4),
              (QStringList{QStringLiteral("public/web-config"), QStringLiteral("public/get-maker-info"),
                           QStringLiteral("public/market-status"), QStringLiteral("public/get-support-coin")}));
    EXPECT_EQ(page->kycPage(), backend.origin().toString() + QStringLiteral("/demo/kyc"));
    EXPECT_EQ(page->buildInviterPageUrl(QStringLiteral("AB12")), QStringLiteral("https://www.tavrin.test/inviteAB12"));

    ASSERT_TRUE(page->hasMarketMaker());
    EXPECT_EQ(page->makerInfo()()->makerInfo->shortName, QStringLiteral("Tavrin Prime"));
    EXPECT_EQ(page->marketMenu()(), PageService::marketOrder());
    EXPECT_TRUE(page->checkMarketHasDepth(MarketType::crypto));
    EXPECT_FALSE(page->checkMarketHasDepth(MarketType::forex));
    // No listing of the demo carries the glyph pairs of the two-symbol style.
    EXPECT_FALSE(page->checkMarketListStyleV2(MarketType::stock));
    EXPECT_FALSE(page->checkMarketListStyleV2(MarketType::forex));
    EXPECT_TRUE(page->checkMarketListStyleV3(MarketType::fund));
    EXPECT_FALSE(page->checkMarketHasKline(MarketType::fund));

    ASSERT_NE(page->marketStatus()(), nullptr);
    for (const QString &market : PageService::marketOrder()) {
        EXPECT_TRUE(page->checkMarketIsOpenStr(market)) << market.toStdString();
        EXPECT_EQ(page->getMarketIsOpenNoticeStr(market), QString()) << market.toStdString();
    }

    EXPECT_TRUE(page->supportUSD());
    EXPECT_TRUE(page->supportUSDT());
    EXPECT_EQ(page->getCoinNickname(CoinTypeEnum::usdt), QStringLiteral("USDT"));
    // The demo's pictures are named on the back end's own origin: nothing
    // waits for a name to resolve.
    EXPECT_EQ(page->getCoinIconUrl(CoinTypeEnum::usd), backend.origin().toString() + QStringLiteral("/demo-pictures/coin/usd.png"));
    EXPECT_EQ(page->walletTypes()(), QList<WalletTypeEnum>{WalletTypeEnum::spot});

    // The stamps run on by themselves after the loads.
    const QString deviceKey = LoginStampSync::deviceKey(QStringLiteral("u-1"));
    // The device key is written only once a report was accepted, after the launch key, so waiting
    // for it covers both stamps.
    ASSERT_TRUE(waitUntil([&] { return store->contains(deviceKey); }));
    EXPECT_EQ(receivedPaths().mid(4), QStringList{QStringLiteral("public/set-device-info")});
    EXPECT_EQ(store->read<QString>(LoginStampSync::launchKey(QStringLiteral("u-1"))), store->read<QString>(deviceKey));

    // Back in the foreground, the page data is loaded again.
    const PageService::MakerInfo before = page->makerInfo()();
    AppLifecycle::notify(AppLifecycleState::resumed);
    // Compares the held answer itself and not its fields, so a reload that brings equal data still
    // counts.
    EXPECT_TRUE(waitUntil([&] { return page->makerInfo()() != before; }));
}

} // namespace
} // namespace tavrin
