/*
 * Checks the display strings built from a wallet, its floating result and an optional asset
 * wallet. The tests put fixed decimal amounts into a balance for one coin, build the figures from
 * it and compare them by position, so a changed order breaks them just as a wrong sum does. The
 * tests share no state, because the wallet helper builds a new object on each call.
 */
#include "app/modules/home/views/full_desktop_assets_dashboard/controllers/asset_panel_figures.h"

#include "app/modules/home/views/full_desktop_assets_dashboard/controllers/assets_test_values.h"

#include <gtest/gtest.h>

namespace tavrin {
namespace {

using test::dec;
using test::usd;
using test::usdt;
using test::texts;

// Keeps the order of the figures and drops their labels, details and signs flags, so a test can
// compare a whole list at once.
QStringList values(const QList<AssetFigure> &figures)
{
    QStringList texts;
    for (const AssetFigure &figure : figures)
        texts << figure.value;
    return texts;
}

// Margin plus frozen funds, 10,500.5, exceed the USDT amount of 10,000, so available funds are
// negative even before a floating loss. The USD amounts differ from the USDT ones, which makes a
// mixed-up coin visible.
std::shared_ptr<const WalletDetailVO> figuresWallet()
{
    auto detail = std::make_shared<WalletDetailVO>();
    detail->walletNumber = QStringLiteral("A1");
    detail->amount = usdt("10000");
    detail->marginAmount = usdt("6000");
    detail->freezeAmount = usdt("4500.5");
    detail->usdAmount = usd("500");
    detail->usdMarginAmount = usd("100");
    detail->usdFreezeAmount = usd("0");
    return detail;
}

TEST(AssetPanelFiguresTest, WithoutAWalletEveryFigureIsZero)
{
    const AssetPanelFigures figures(WalletBalance(nullptr, nullptr, CoinType::usdt), std::nullopt,
                                    QStringLiteral("USDT"));
    // A floating result of zero carries a plus sign and counts as positive, while the other zeros
    // stay unsigned.
    EXPECT_EQ(values(figures.summary()), texts({"0.00", "0.00", "+0.00", "0.00"}));
    EXPECT_EQ(figures.summary().at(2).detail, QStringLiteral("0.00%"));
    EXPECT_TRUE(figures.summary().at(2).positive);
    EXPECT_EQ(values(figures.cashTiles()), texts({"0.00", "+0.00", "0.00", "0.00", "0.00", "0.00%"}));
    EXPECT_EQ(values(figures.accounts(QStringLiteral("交易账户"))),
              texts({"0.00 USDT", "0.00 USDT", "0.00"}));
}

TEST(AssetPanelFiguresTest, ALossAndOverdrawnFundsShowTheirSign)
{
    const AssetPanelFigures figures(WalletBalance(figuresWallet(), test::accountFloat("-250.126", "12"), CoinType::usdt), std::nullopt,
                                    QStringLiteral("USDT"));
    // Net 9,749.874; available 10000 - 6000 - 4500.5 - 250.126.
    EXPECT_EQ(values(figures.summary()), texts({"9,749.87", "-750.63", "-250.13", "6,000.00"}));
    EXPECT_FALSE(figures.summary().at(2).positive);
    // The rate is measured against the wallet amount, not the net value: -250.126 / 10,000 gives
    // -2.50%, whereas dividing by 9,749.874 would give -2.57%.
    EXPECT_EQ(figures.summary().at(2).detail, QStringLiteral("-2.50%"));
    // The second figure leaves the floating loss out: 10,000 - 6,000 - 4,500.5 = -500.50.
    EXPECT_EQ(values(figures.funds()), texts({"-750.63", "-500.50", "6,000.00", "4,500.50"}));
    EXPECT_EQ(figures.cashTiles().at(1).value, QStringLiteral("-250.13"));
    EXPECT_EQ(values(figures.performance()), texts({"-250.13", "-2.50%"}));
    EXPECT_FALSE(figures.performance().at(0).positive);
}

TEST(AssetPanelFiguresTest, TheCoinSwitchChangesEveryFigureAndTheUnit)
{
    const AssetPanelFigures figures(WalletBalance(figuresWallet(), test::accountFloat("-250", "12"), CoinType::usd), std::nullopt,
                                    QStringLiteral("USD"));
    const QList<AssetFigure> accounts = figures.accounts(QStringLiteral("Trading account"));
    EXPECT_EQ(accounts.at(0).label, QStringLiteral("USD Trading account"));
    // Available is 500 - 100 - 0 + 12 = 412. The last figure comes from the asset wallet, absent
    // here, so it stays zero and has no unit.
    EXPECT_EQ(values(accounts), texts({"500.00 USD", "412.00 USD", "0.00"}));
    EXPECT_EQ(values(figures.summary()), texts({"512.00", "412.00", "+12.00", "100.00"}));
}

TEST(AssetPanelFiguresTest, AssetWalletFloatsBecomeDecimalsThroughTheirShortestText)
{
    struct Case {
        std::optional<double> amount;
        std::optional<double> rate;
        const char *amountText;
        const char *rateText;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // The double nearest to 1.005 lies slightly below it, so rounding the binary value directly
    // would show -1.00. NaN and infinity have no decimal form and must look like a missing value.
    const Case cases[] = {
        {0.1 + 0.2, 0.035, "0.30", "0.04%"}, // 0.30000000000000004
        {2000.0, 3.125, "2,000.00", "3.13%"}, // a half rounds away from zero
        {-1.005, -0.125, "-1.01", "-0.13%"}, // the shortest text is 1.005 exactly
        {std::nullopt, std::nullopt, "0.00", "0.00%"},
        {nan, std::numeric_limits<double>::infinity(), "0.00", "0.00%"},
    };
    for (const Case &c : cases) {
        WalletAssetDetailDTO asset;
        // One amount fills both fields, so tiles 2 and 3 share an expected text.
        asset.amount = c.amount;
        asset.availableAmount = c.amount;
        asset.intersetRate = c.rate;
        const AssetPanelFigures figures(WalletBalance(nullptr, nullptr, CoinType::usdt), asset, QStringLiteral("USDT"));
        const QList<AssetFigure> tiles = figures.cashTiles();
        EXPECT_EQ(tiles.at(2).value, QString::fromUtf8(c.amountText));
        EXPECT_EQ(tiles.at(3).value, QString::fromUtf8(c.amountText));
        EXPECT_EQ(tiles.at(5).value, QString::fromUtf8(c.rateText));
        EXPECT_EQ(figures.accounts(QString()).at(2).value, QString::fromUtf8(c.amountText));
    }
}

} // namespace
} // namespace tavrin
