/*
 * Checks the figures the risk monitor derives from a wallet and its floating profit, without
 * building a widget. Each test hands three amounts to rowsOf, which makes a USDT balance of them
 * and turns it into rows. The first test runs a table of wallets through the usage bar and the two
 * lower rows, edge cases of equity and margin included. The second fixes the order, labels and
 * number format of the upper rows.
 */
#include "app/modules/home/views/full_desktop_oms_dashboard/controllers/risk_monitor_rows.h"

#include <gtest/gtest.h>

namespace tavrin {
namespace {

Decimal d(const char *text) { return Decimal::parse(QByteArrayView(text)); }

struct Wallet {
    const char *amount;
    const char *margin;
    const char *profit;
};

// The frozen amount is a fixed 5 USDT, so cases differ only in the three amounts given.
RiskMonitorRows rowsOf(const Wallet &wallet)
{
    auto detail = std::make_shared<WalletDetailVO>();
    detail->amount = Money(d(wallet.amount), Coin::usdt());
    detail->marginAmount = Money(d(wallet.margin), Coin::usdt());
    detail->freezeAmount = Money(d("5"), Coin::usdt());
    auto profit = std::make_shared<WsProfitFloatResponse>();
    profit->usdtFloat = Money(d(wallet.profit), Coin::usdt());
    return RiskMonitorRows::of(WalletBalance(detail, profit, CoinType::usdt), QStringLiteral("USDT"));
}

TEST(RiskMonitorRowsTest, UsageBarMarginRatioAndFloatingProfit)
{
    using Tone = RiskLineRow::Tone;
    struct Case {
        const char *name;
        Wallet wallet;
        double usage;
        QString usageText;
        QString profit;
        QString detail;
        Tone tone;
        QString ratio;
    };
    // Equity is the amount plus the floating profit: 10 and -20 give -10, which over a margin of 5
    // reads -200.00% while the bar stays at 0. Usage is margin over equity, held between 0 and 1,
    // so 150 over 100 fills the bar although the ratio reads 100 / 150 = 66.67%. The bracketed
    // detail is profit over amount, 12.5 / 1000 = 1.25%, and 0.00% for an amount of 0.
    const Case cases[] = {
        {"no equity empties the bar", {"0", "10", "0"}, 0, QStringLiteral("0.0%"), QStringLiteral("+0.00 USDT"),
         QStringLiteral("(0.00%)"), Tone::gain, QStringLiteral("0.00%")},
        {"negative equity empties the bar", {"10", "5", "-20"}, 0, QStringLiteral("0.0%"),
         QStringLiteral("-20.00 USDT"), QStringLiteral("(-200.00%)"), Tone::loss, QStringLiteral("-200.00%")},
        {"margin above equity fills it", {"100", "150", "0"}, 1, QStringLiteral("100.0%"), QStringLiteral("+0.00 USDT"),
         QStringLiteral("(0.00%)"), Tone::gain, QStringLiteral("66.67%")},
        {"no margin has no ratio", {"1000", "0", "12.5"}, 0, QStringLiteral("0.0%"), QStringLiteral("+12.50 USDT"),
         QStringLiteral("(1.25%)"), Tone::gain, QStringLiteral("\u2014")},
        {"a quarter in use", {"1000", "250", "0"}, 0.25, QStringLiteral("25.0%"), QStringLiteral("+0.00 USDT"),
         QStringLiteral("(0.00%)"), Tone::gain, QStringLiteral("400.00%")},
    };
    for (const Case &c : cases) {
        const RiskMonitorRows rows = rowsOf(c.wallet);
        EXPECT_DOUBLE_EQ(rows.usage, c.usage) << c.name;
        EXPECT_EQ(rows.usageText, c.usageText) << c.name;
        // A wrong count ends the test here, since the lines below index both rows.
        ASSERT_EQ(rows.lower.size(), 2) << c.name;
        EXPECT_EQ(rows.lower[0].figure, c.profit) << c.name;
        EXPECT_EQ(rows.lower[0].detail, c.detail) << c.name;
        EXPECT_EQ(rows.lower[0].tone, c.tone) << c.name;
        EXPECT_EQ(rows.lower[1].figure, c.ratio) << c.name;
        EXPECT_EQ(rows.lower[1].tone, Tone::normal) << c.name;
    }
}

TEST(RiskMonitorRowsTest, AmountRowsInOrderWithTheCurrency)
{
    const RiskMonitorRows rows = rowsOf({"1234.5", "200", "-34.5"});
    const QStringList labels{QStringLiteral("账户净值"), QStringLiteral("账户余额"), QStringLiteral("可用余额"),
                             QStringLiteral("已用保证金"), QStringLiteral("冻结金额")};
    ASSERT_EQ(rows.upper.size(), labels.size());
    for (qsizetype i = 0; i < labels.size(); ++i) {
        EXPECT_EQ(rows.upper[i].label, labels[i]);
        EXPECT_TRUE(rows.upper[i].figure.endsWith(QStringLiteral(" USDT"))) << rows.upper[i].figure.toStdString();
    }
    // 1234.5 - 34.5 = 1200: the first row already includes the floating loss.
    EXPECT_EQ(rows.upper[0].figure, QStringLiteral("1,200.00 USDT"));
    EXPECT_EQ(rows.upper[3].figure, QStringLiteral("200.00 USDT"));
}

} // namespace
} // namespace tavrin
