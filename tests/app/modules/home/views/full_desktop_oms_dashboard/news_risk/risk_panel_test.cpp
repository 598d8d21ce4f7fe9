#include "app/modules/home/views/full_desktop_oms_dashboard/news_risk/risk_panel.h"

#include "app/services/wallet/wallet_fixture.h"

#include "app/events/trade_events.h"
#include "app/modules/home/views/full_desktop_oms_dashboard/chrome/chrome_label.h"
#include "support/fade_under_way.h"

#include <gtest/gtest.h>

namespace tavrin {
namespace {

using namespace std::chrono_literals;

// The risk monitor over a wallet of 100 USDT with 50 held as margin, whose
// floating profit the server pushes (every order's at each tick).
class RiskPanelTest : public test::WalletFixture {
protected:
    void SetUp() override
    {
        WalletFixture::SetUp();
        answer(kWallet, R"({"amount":"100","marginAmount":"50"})");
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

    // The margin usage the bar paints (its text, the one figure in
    // percent), and the one the monitor's rows have.
    QString paintedUsage() const
    {
        for (const ChromeLabel *label : panel->findChildren<ChromeLabel *>())
            if (label->source().endsWith(u'%'))
                return label->source();
        return {};
    }
    QString rowsUsage() const { return panel->shown() ? panel->shown()->usageText : QString(); }

    std::shared_ptr<WalletService> wallet;
    std::unique_ptr<RiskPanel> panel;
};

// A pushed floating profit moves the margin usage: while nothing moves the
// bar shows it at once; while something fades, a burst of them is painted
// once, on the fade's next frame, in a window frame the fade paints anyway
// (the rows take each at once; their numbers roll on the fade's frames). A
// new wallet shows at once, fade or not.
TEST_F(RiskPanelTest, PushedFloatsWhileAFadeMovesPaintTheUsageOnceOnTheFadesNextFrame)
{
    ASSERT_TRUE(panel->shown());
    pushFloat("-0.25");
    EXPECT_EQ(paintedUsage(), QStringLiteral("50.1%")) << "nothing moving: at once";

    test::FadeUnderWay fade(clock);
    QStringList painted;
    QStringList rows;
    for (const char *amount : {"1.5", "2.5", "3.5"}) {
        pushFloat(amount);
        clock.advanceBy(3ms);
        painted.append(paintedUsage());
        rows.append(rowsUsage());
    }
    EXPECT_EQ(painted, QStringList(3, QStringLiteral("50.1%"))) << "painted between the fade's frames";
    EXPECT_EQ(rows, (QStringList{QStringLiteral("49.3%"), QStringLiteral("48.8%"), QStringLiteral("48.3%")}));
    const quint64 frame = fade.stepUntil([&] { return paintedUsage() != QStringLiteral("50.1%"); });
    EXPECT_TRUE(test::FadeUnderWay::isFadeFrame(frame)) << "frame " << frame;
    EXPECT_EQ(paintedUsage(), QStringLiteral("48.3%"));

    clock.advanceBy(7ms);
    auto detail = std::make_shared<WalletDetailVO>(*wallet->walletDetail()());
    detail->amount = Money(Decimal::fromInt64(250), Coin::usdt());
    wallet->setWalletDetail(std::move(detail));
    EXPECT_EQ(paintedUsage(), QStringLiteral("19.7%")) << "a new wallet shows at once";
}

} // namespace
} // namespace tavrin
