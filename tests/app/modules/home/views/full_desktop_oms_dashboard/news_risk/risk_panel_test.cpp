#include "app/modules/home/views/full_desktop_oms_dashboard/news_risk/risk_panel.h"

#include "app/services/wallet/wallet_fixture.h"

#include "app/events/trade_events.h"
#include "app/utils/clock/frame_ticker.h"

#include <gtest/gtest.h>

namespace tavrin {
namespace {

using namespace std::chrono_literals;

// The risk monitor over a wallet of 100 USDT whose floating profit the
// server pushes (every order's at each tick).
class RiskPanelTest : public test::WalletFixture {
protected:
    void SetUp() override
    {
        WalletFixture::SetUp();
        answer(kWallet, R"({"amount":"100"})");
        wallet = startWallet();
        panel = std::make_unique<RiskPanel>(wallet, nullptr);
    }

    void TearDown() override
    {
        panel.reset();
        wallet.reset();
        WalletFixture::TearDown();
    }

    void pushFloat(const char *amount)
    {
        eventBus().fire(WalletProfitFloatEvent(
            WsProfitFloatResponse{.usdtFloat = Money(Decimal::parse(QString::fromLatin1(amount)), Coin::usdt())}));
        deliver();
    }

    // The net equity the monitor shows, and the one the wallet has now.
    QString shownEquity() const { return panel->shown() ? panel->shown()->upper.at(0).figure : QString(); }
    QString walletEquity() const { return RiskMonitorRows::of(wallet->balance(), QStringLiteral("\u2014")).upper.at(0).figure; }

    std::shared_ptr<WalletService> wallet;
    std::unique_ptr<RiskPanel> panel;
};

// A pushed floating profit shows at once while nothing moves; while
// something fades, a burst of them shows once, on the fade's next frame, in
// a window frame the fade paints anyway. A new wallet shows at once, fade
// or not.
TEST_F(RiskPanelTest, PushedFloatsWhileAFadeMovesShowOnceOnTheFadesNextFrame)
{
    ASSERT_TRUE(panel->shown());
    pushFloat("-0.25");
    EXPECT_EQ(shownEquity(), walletEquity()) << "nothing moving: at once";
    EXPECT_EQ(shownEquity(), QStringLiteral("99.75 \u2014"));

    int fadeFrames = 0;
    FrameTicker fade([&] { ++fadeFrames; }, FramePace::fade);
    fade.start();
    while (fadeFrames == 0)
        clock.advanceBy(1ms);
    clock.advanceBy(7ms);
    const QString before = shownEquity();
    QStringList between;
    for (const char *amount : {"1.5", "2.5", "3.5"}) {
        pushFloat(amount);
        clock.advanceBy(3ms);
        between.append(shownEquity());
    }
    EXPECT_EQ(between, QStringList(3, before)) << "shown between the fade's frames";
    const quint64 burstFrame = clock.displayFrame();
    while (shownEquity() == before && clock.displayFrame() < burstFrame + 8)
        clock.advanceBy(1ms);
    EXPECT_EQ(clock.displayFrame() % DisplayFrames::strideOf(FramePace::fade), 0U) << "frame " << clock.displayFrame();
    EXPECT_EQ(shownEquity(), QStringLiteral("103.50 \u2014"));

    clock.advanceBy(7ms);
    auto detail = std::make_shared<WalletDetailVO>(*wallet->walletDetail()());
    detail->amount = Money(Decimal::fromInt64(250), Coin::usdt());
    wallet->setWalletDetail(std::move(detail));
    EXPECT_EQ(shownEquity(), walletEquity()) << "a new wallet shows at once";
    EXPECT_EQ(shownEquity(), QStringLiteral("253.50 \u2014"));
}

} // namespace
} // namespace tavrin
