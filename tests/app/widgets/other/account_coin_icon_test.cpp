#include "app/widgets/other/account_coin_icon.h"

#include "app/services/page/page_service_fixture.h"

#include "backend/server/backend_request.h"

#include <QBuffer>
#include <QSignalSpy>
#include <QTest>

namespace tavrin {
namespace {

using test::runTask;

// A small PNG picture.
QByteArray pngBytes()
{
    QImage image(8, 8, QImage::Format_ARGB32);
    image.fill(Qt::red);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// Icons of the page service's coins, whose icon addresses the test's back
// end hands out.
class AccountCoinIconTest : public test::PageServiceFixture {
protected:
    AccountCoinIconTest() : PageServiceFixture(QStringLiteral("/coin-icon-test")) {}

    void serveCoins(const QString &usdIcon, const QString &usdtIcon)
    {
        const auto coin = [](const QString &icon) {
            return JsonObject{{QStringLiteral("status"), true}, {QStringLiteral("icon"), icon}};
        };
        BackendResponse answer =
            success(JsonObject{{QStringLiteral("usd"), coin(usdIcon)}, {QStringLiteral("usdt"), coin(usdtIcon)}});
        if (coins_)
            *coins_ = std::move(answer);
        else
            coins_ = serve(QStringLiteral("public/get-support-coin"), std::move(answer));
        runTask(page->getSupportUSD());
    }

    QString address(const QString &path) const { return backend.origin().toString() + path; }

    // Waits for the count of loads that ended (at once when it is reached).
    static bool endedLoads(QSignalSpy &spy, int count) { return spy.size() >= count || spy.wait(5000); }

private:
    std::shared_ptr<BackendResponse> coins_;
};

TEST_F(AccountCoinIconTest, AddressesThatCannotBeLoadedShowTheWallet)
{
    makePage();
    const QString addresses[] = {
        QString(),
        QStringLiteral("https://"),
        QStringLiteral("http:///coin.png"),
        QStringLiteral("ftp://coins.test/usd.png"),
        QStringLiteral("file:///tmp/usd.png"),
        QStringLiteral("coins.test/usd.png"),
    };
    for (const QString &url : addresses) {
        serveCoins(url, url);
        AccountCoinIcon icon(CoinIconSource::of(page), CoinTypeEnum::usd, 40);
        EXPECT_TRUE(icon.showsFallback()) << url.toStdString();
        EXPECT_TRUE(icon.imageUrl().isEmpty()) << url.toStdString();
        EXPECT_DOUBLE_EQ(icon.fallbackIconSize(), 26.0);
        EXPECT_EQ(icon.size(), QSize(40, 40));
    }
}

TEST_F(AccountCoinIconTest, FollowsTheCoinsAndShowsTheWalletAfterAFailedLoad)
{
    backend.routes().add("GET", QStringLiteral("/icons/usd.png"), [](const BackendRequest &) {
        return BackendResponse{200, "image/png", pngBytes()};
    });
    backend.routes().add("GET", QStringLiteral("/icons/text.png"), [](const BackendRequest &) {
        return BackendResponse{200, "image/png", "not a picture"};
    });
    makePage();
    // Before the coins are known there is no address.
    AccountCoinIcon usd(CoinIconSource::of(page), CoinTypeEnum::usd, 32, Qt::KeepAspectRatio);
    AccountCoinIcon usdt(CoinIconSource::of(page), CoinTypeEnum::usdt, 32, Qt::KeepAspectRatio);
    EXPECT_TRUE(usd.showsFallback());
    EXPECT_TRUE(usd.imageUrl().isEmpty());

    QSignalSpy usdLoaded(&usd, &AccountCoinIcon::loadEnded);
    QSignalSpy usdtLoaded(&usdt, &AccountCoinIcon::loadEnded);
    serveCoins(address(QStringLiteral("/icons/usd.png")), address(QStringLiteral("/icons/text.png")));
    EXPECT_EQ(usd.imageUrl(), QUrl(address(QStringLiteral("/icons/usd.png"))));
    // Until the picture arrives the wallet shows.
    EXPECT_TRUE(usd.showsFallback());
    ASSERT_TRUE(endedLoads(usdLoaded, 1));
    EXPECT_FALSE(usd.showsFallback());
    ASSERT_TRUE(endedLoads(usdtLoaded, 1));
    EXPECT_TRUE(usdt.showsFallback());

    // A new address that cannot be found: the picture goes, the wallet shows.
    serveCoins(address(QStringLiteral("/icons/missing.png")), address(QStringLiteral("/icons/text.png")));
    EXPECT_TRUE(usd.showsFallback());
    ASSERT_TRUE(endedLoads(usdLoaded, 2));
    EXPECT_TRUE(usd.showsFallback());
    EXPECT_EQ(usd.imageUrl(), QUrl(address(QStringLiteral("/icons/missing.png"))));
}

} // namespace
} // namespace tavrin
