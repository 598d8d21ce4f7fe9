/*
 * Checks which currencies an account selector offers and how it words the account in use. The
 * first test runs the static `options` rule as a table. The other two build a whole model from its
 * settings and read back the choices, the account text and the optional number line. Expected
 * texts are put together with the same translation functions, so they don't depend on one display
 * language.
 */
#include "app/modules/home/controllers/desktop_account_selector_model.h"

#include "app/localization/desktop_text/full_desktop_i18n.h"

#include <gtest/gtest.h>

namespace tavrin {
namespace {

// Passed to the model as its nickname callback; a coin other than usd reads "USDT".
QString nick(CoinType coin) { return coin == CoinType::usd ? QStringLiteral("USD") : QStringLiteral("USDT"); }

TEST(DesktopAccountSelectorModelTest, OffersTheSupportedCurrenciesOrElseOnlyTheCurrentOne)
{
    struct Case {
        bool usd;
        bool usdt;
        CoinType current;
        QList<CoinType> offered;
    };
    // USD comes first whichever coin is current. A current coin that isn't supported is dropped
    // when the other one is (row two), yet with neither flag set it is the whole list, so the
    // result isn't empty.
    const Case cases[] = {
        {true, true, CoinType::usdt, {CoinType::usd, CoinType::usdt}},
        {false, true, CoinType::usd, {CoinType::usdt}},
        {true, false, CoinType::usdt, {CoinType::usd}},
        {false, false, CoinType::usd, {CoinType::usd}},
        {false, false, CoinType::usdt, {CoinType::usdt}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(DesktopAccountSelectorModel::options(c.usd, c.usdt, c.current), c.offered);
}

TEST(DesktopAccountSelectorModelTest, OnlyUsdtOfferedGivesOneCheckedChoiceAndADashNumberNoLine)
{
    const DesktopAccountSelectorModel model({.supportUsd = false,
                                             .supportUsdt = true,
                                             .current = CoinType::usdt,
                                             .accountNumber = QStringLiteral("-"),
                                             .nickname = nick});
    const auto choices = model.choices();
    ASSERT_EQ(choices.size(), 1);
    EXPECT_EQ(choices[0].coin, CoinType::usdt);
    EXPECT_TRUE(choices[0].current);
    // Choice labels use the menu language, while `accountText` in the next test is compared with
    // `fullDesktopText`.
    const QString word =
        desktopTextForLanguage(QStringLiteral("账户"), DesktopAccountSelectorModel::menuLanguage());
    EXPECT_EQ(choices[0].label, QStringLiteral("USDT ") + word);
    // A number of "-" counts as no number, so the line is absent rather than showing a dash.
    EXPECT_EQ(model.accountNumberLine(), std::nullopt);
}

TEST(DesktopAccountSelectorModelTest, BothOfferedMarkTheCurrentAndShowTheAccountNumber)
{
    const DesktopAccountSelectorModel model({.supportUsd = true,
                                             .supportUsdt = true,
                                             .current = CoinType::usd,
                                             .accountNumber = QStringLiteral("********123"),
                                             .nickname = nick});
    const auto choices = model.choices();
    ASSERT_EQ(choices.size(), 2);
    EXPECT_TRUE(choices[0].current);
    EXPECT_FALSE(choices[1].current);
    EXPECT_EQ(model.accountText(), QStringLiteral("USD ") + fullDesktopText(QStringLiteral("账户")));
    EXPECT_EQ(model.accountNumberLine(), fullDesktopText(QStringLiteral("账户编号")) + QStringLiteral("  ********123"));
}

} // namespace
} // namespace tavrin
