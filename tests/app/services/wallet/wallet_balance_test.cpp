/*
 * Checks the figures WalletBalance works out from a wallet record, a float response and the coin
 * being viewed. Wallets come from JSON text and floats from decimal text, and results are mostly
 * compared as text, so no expected value is rounded by the test itself. Either input may be null,
 * for a wallet or float that has not arrived. The viewed coin selects the fields behind the
 * amount, margin, frozen sum and float, while the usdt and usd balances are both available
 * whichever coin is viewed.
 */
#include "app/services/wallet/wallet_balance.h"

#include "app/utils/errors/exceptions.h"
#include "app/utils/json/json_parser.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace tavrin {
namespace {

std::shared_ptr<const WalletDetailVO> wallet(const char *json)
{
    if (!json)
        return nullptr;
    return std::make_shared<const WalletDetailVO>(WalletDetailVO::fromJson(Json::parse(QByteArrayView(json)).asObject()));
}

// The first argument alone decides on null; when it is given, the second must be too, because it
// is parsed without a check.
std::shared_ptr<const WsProfitFloatResponse> floats(const char *usdt, const char *usd)
{
    if (!usdt)
        return nullptr;
    auto response = std::make_shared<WsProfitFloatResponse>();
    // Each float carries its own coin, since a figure that would mix coins throws ArgumentError.
    response->usdtFloat = Money(Decimal::parse(QByteArrayView(usdt)), Coin::usdt());
    response->usdFloat = Money(Decimal::parse(QByteArrayView(usd)), Coin::usd());
    return response;
}

std::string text(const Decimal &value)
{
    return value.toString().toStdString();
}

// Drops the coin, so the table compares digits only; the coin is covered where whole Money values
// are compared.
std::string text(const Money &value)
{
    return text(value.amount());
}

// Every figure of one wallet and float in one row: a fault in a side, a
// sign or a rule shows as the column that disagrees.
TEST(WalletBalanceTest, FiguresOfTheViewedSide)
{
    const struct {
        const char *name;
        const char *detail; // WalletDetailVO as JSON, or none
        const char *usdtFloat; // none: no float yet
        const char *usdFloat;
        CoinType coin;
        const char *amount;
        // Amount plus float, before margin and frozen money come off: 1000 - 30 = 970 in the first
        // row. Without a wallet the float alone remains.
        const char *net;
        // Net less margin and frozen money: 970 - 200 - 50 = 720. It may go below zero, as in -30
        // - 100 = -130. Without a wallet it is 0 and leaves out the float of 3.
        const char *usdtBalance;
        const char *usdBalance;
        // Equals the balance of the viewed side: 720 in the first row, 419.5 in the usd row.
        const char *feeMargin;
        // Float as a percentage of the amount, cut after two decimals: -2 over 3 gives -66.66, not
        // -66.67. A zero amount gives 0, as there is nothing to divide by.
        const char *profitRate;
        // Net over margin as a percentage: 970 over 200 gives 485, and 100 over 300 stays 100/3.
        // With no margin in use the rows expect 100.
        const char *marginRate; // the exact fraction, as GMP writes it
        // Follows the margin rate: 70.01 gives 0, 60 gives 1, and 50 or less gives 2. Rounding
        // 70.01 to a whole percentage could move it across the mark.
        int warning;
    } cases[] = {
        {"balance less margin and frozen, plus float", R"({"amount":"1000","marginAmount":"200","freezeAmount":"50"})",
         "-30", "0", CoinType::usdt, "1000", "970", "720", "0", "720", "-3", "485", 0},
        {"a rate that ends", R"({"amount":"1000"})", "1", "0", CoinType::usdt, "1000", "1001", "1001", "0", "1001",
         "0.1", "100", 0},
        {"a rate cut, not rounded", R"({"amount":"3"})", "1", "0", CoinType::usdt, "3", "4", "4", "0", "4", "33.33",
         "100", 0},
        {"a loss rate cut toward zero", R"({"amount":"3"})", "-2", "0", CoinType::usdt, "3", "1", "1", "0", "1",
         "-66.66", "100", 0},
        {"no amount, no rate", R"({"amount":"0"})", "5", "0", CoinType::usdt, "0", "5", "5", "0", "5", "0", "100", 0},
        {"net 60 over margin 100", R"({"amount":"60","marginAmount":"100"})", "0", "0", CoinType::usdt, "60", "60",
         "-40", "0", "-40", "0", "60", 1},
        {"net 50 over margin 100", R"({"amount":"50","marginAmount":"100"})", "0", "0", CoinType::usdt, "50", "50",
         "-50", "0", "-50", "0", "50", 2},
        {"net 70.01: above the first mark", R"({"amount":"70.01","marginAmount":"100"})", "0", "0", CoinType::usdt,
         "70.01", "70.01", "-29.99", "0", "-29.99", "0", "7001/100", 0},
        {"net 0 over margin 100: a margin call", R"({"amount":"30","marginAmount":"100"})", "-30", "0",
         CoinType::usdt, "30", "0", "-100", "0", "-100", "-100", "0", 2},
        {"a negative net", R"({"amount":"10","marginAmount":"100"})", "-40", "0", CoinType::usdt, "10", "-30",
         "-130", "0", "-130", "-400", "-30", 2},
        {"a rate that does not end stays exact", R"({"amount":"100","marginAmount":"300"})", "0", "0",
         CoinType::usdt, "100", "100", "-200", "0", "-200", "0", "100/3", 2},
        {"the usd side", R"({"amount":"1","usdAmount":"500","usdMarginAmount":"100","usdFreezeAmount":"0.5"})",
         "7", "20", CoinType::usd, "500", "520", "8", "419.5", "419.5", "4", "520", 0},
        {"absent usd fields count as zero", R"({"amount":"1"})", "0", "2", CoinType::usd, "0", "2", "1", "2", "2",
         "0", "100", 0},
        {"no wallet yet", nullptr, "3", "4", CoinType::usdt, "0", "3", "0", "0", "0", "0", "100", 0},
        {"no float yet", R"({"amount":"12.5","floatingPnl":"9"})", nullptr, nullptr, CoinType::usdt, "12.5", "12.5",
         "12.5", "0", "12.5", "0", "100", 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const WalletBalance balance(wallet(c.detail), floats(c.usdtFloat, c.usdFloat), c.coin);
        EXPECT_EQ(text(balance.amount()), c.amount);
        EXPECT_EQ(text(balance.netAmount()), c.net);
        EXPECT_EQ(text(balance.usdtBalance()), c.usdtBalance);
        EXPECT_EQ(text(balance.usdBalance()), c.usdBalance);
        EXPECT_EQ(text(balance.feeMarginAmount()), c.feeMargin);
        EXPECT_EQ(text(balance.profitFloatRate()), c.profitRate);
        // GMP writes a whole value without a denominator, and a fraction left unreduced would not
        // match the expected text.
        EXPECT_EQ(balance.marginRate().get_str(), c.marginRate);
        EXPECT_EQ(balance.netAmountWarring(), c.warning);
    }
}

TEST(WalletBalanceTest, EachSideReadsItsOwnFields)
{
    // All six amounts and both floats differ, so a figure read from the wrong side or field cannot
    // match by chance.
    const auto detail = wallet(R"({"amount":"1","freezeAmount":"2","marginAmount":"3",
                                   "usdAmount":"10","usdFreezeAmount":"20","usdMarginAmount":"30"})");
    const auto walletFloat = floats("0.5", "5");
    const WalletBalance usdt(detail, walletFloat, CoinType::usdt);
    const WalletBalance usd(detail, walletFloat, CoinType::usd);
    EXPECT_EQ(text(usdt.freezeAmount()), "2");
    EXPECT_EQ(text(usdt.usedMarginAmount()), "3");
    EXPECT_EQ(text(usdt.profitFloatAmount()), "0.5");
    EXPECT_EQ(text(usd.freezeAmount()), "20");
    EXPECT_EQ(text(usd.usedMarginAmount()), "30");
    EXPECT_EQ(text(usd.profitFloatAmount()), "5");
}

// Each account's float moves only its own totals, and a float filed under
// the other account is refused, not added: a dollar in a tether total is no
// amount of either.
TEST(WalletBalanceTest, AUsdFloatNeverAddsIntoAUsdtTotal)
{
    const auto detail = wallet(R"({"amount":"100","usdAmount":"10"})");
    const WalletBalance usdt(detail, floats("0", "7"), CoinType::usdt);
    EXPECT_EQ(usdt.netAmount(), Money(Decimal::fromInt64(100), Coin::usdt()));
    EXPECT_EQ(usdt.usdtBalance(), Money(Decimal::fromInt64(100), Coin::usdt()));
    // The usd float reaches its own balance even while usdt is viewed: 10 + 7 = 17.
    EXPECT_EQ(usdt.usdBalance(), Money(Decimal::fromInt64(17), Coin::usd()));

    // The field is the usdt one but the Money in it is usd. Building the balance accepts this; the
    // throw comes when a figure that adds the float is asked for.
    auto misfiled = std::make_shared<WsProfitFloatResponse>();
    misfiled->usdtFloat = Money(Decimal::fromInt64(7), Coin::usd());
    const WalletBalance mixed(detail, misfiled, CoinType::usdt);
    EXPECT_THROW(mixed.netAmount(), ArgumentError);
    EXPECT_THROW(mixed.usdtBalance(), ArgumentError);
    EXPECT_THROW(misfiled->toJson(), ArgumentError) << "nor is it written as the USDT account's";
}

} // namespace
} // namespace tavrin
