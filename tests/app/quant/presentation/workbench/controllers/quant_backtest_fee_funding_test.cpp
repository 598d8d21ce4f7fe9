/*
 * Exercises two helpers of the backtest set-up without widgets: the fee form, which shows a
 * percentage and sends basis points, and the funding functions, which list, label and confirm
 * simulated accounts. The fee form keeps the typed text apart from the value sent, so `receive`
 * can tell an echo of its own value from a new one. Funding takes the saving step as a callback
 * and draws new ids from the overridden clock, so the tests can predict the ids and count the
 * saves.
 */
#include "app/quant/presentation/workbench/controllers/quant_backtest_fee_form.h"
#include "app/quant/presentation/workbench/controllers/quant_backtest_funding.h"

#include "app/localization/translation_locale.h"
#include "app/utils/clock/virtual_clock.h"
#include "app/utils/errors/exceptions.h"

#include <gtest/gtest.h>

namespace tavrin {
namespace {

QString fq(const char *text) { return QString::fromUtf8(text); }

const QString rangeText = fq("手续费率：请输入 0～100 之间的百分比，可填小数");

TEST(QuantBacktestFeeFormTest, ShowsTheHostsBasisPointsAsAPercentage)
{
    // One percent is 100 basis points, so 10 is shown as 0.1. A value that cannot be read leaves
    // the text empty and raises the range message.
    const QuantBacktestFeeForm ten(fq("10"));
    EXPECT_EQ(ten.text(), fq("0.1"));
    EXPECT_FALSE(ten.error());
    const QuantBacktestFeeForm broken(fq("abc"));
    EXPECT_EQ(broken.text(), QString());
    EXPECT_EQ(broken.error(), rangeText);
}

TEST(QuantBacktestFeeFormTest, EditsSendBasisPointsOrTheEmptyTextWithTheMessage)
{
    struct Case {
        QString typed;
        QString sent;
        std::optional<QString> error;
    };
    const QString decimals = fq("手续费率：百分比最多支持 14 位有效小数");
    // The value sent is the percentage times 100 in plain form: ".5" gives 50 and "007" gives 700.
    // The end 100 is allowed, while a minus sign, an exponent, an empty text or 65 digits get the
    // range message. Fourteen decimals still pass, 0.00000000000001 becoming 0.000000000001, and a
    // fifteenth gets a message of its own.
    for (const Case &c : {Case{fq(".5"), fq("50"), {}}, Case{fq("5."), fq("500"), {}}, Case{fq("007"), fq("700"), {}},
                          Case{fq("100"), fq("10000"), {}}, Case{fq("100.01"), {}, rangeText}, Case{fq("-1"), {}, rangeText},
                          Case{fq("1e2"), {}, rangeText}, Case{QString(), {}, rangeText},
                          Case{QString(65, QLatin1Char('1')), {}, rangeText},
                          Case{fq("0.00000000000001"), fq("0.000000000001"), {}},
                          Case{fq("0.000000000000001"), {}, decimals}}) {
        SCOPED_TRACE(c.typed.toStdString());
        QuantBacktestFeeForm form(fq("10"));
        EXPECT_EQ(form.change(c.typed), c.sent);
        EXPECT_EQ(form.error(), c.error);
        EXPECT_EQ(form.text(), c.typed);
    }
}

TEST(QuantBacktestFeeFormTest, TheHostsEchoKeepsTheTypedTextAnotherValueReplacesIt)
{
    QuantBacktestFeeForm form(fq("10"));
    ASSERT_EQ(form.change(fq("1.50")), fq("150"));
    // 150 equals the value just sent, so `receive` reports no change and "1.50" is not rewritten
    // as 1.5. 25 is different, so it replaces the text with 0.25.
    EXPECT_FALSE(form.receive(fq("150")));
    EXPECT_EQ(form.text(), fq("1.50"));
    EXPECT_TRUE(form.receive(fq("25")));
    EXPECT_EQ(form.text(), fq("0.25"));
    // A refused edit sends the empty text; the echo of it is no new value.
    form.change(fq("x"));
    EXPECT_FALSE(form.receive(QString()));
    EXPECT_EQ(form.text(), fq("x"));
    EXPECT_EQ(form.error(), rangeText);
}

class QuantBacktestFundingTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        previous = TranslationLocale::current().value_or(TranslationLocale::fallback());
        TranslationLocale::apply(AppLocale(QStringLiteral("en"), QStringLiteral("US")));
    }
    void TearDown() override { TranslationLocale::apply(previous); }

    static QStringList ids(const QList<QuantBacktestAccount> &accounts)
    {
        QStringList out;
        for (const QuantBacktestAccount &account : accounts)
            out << account.id();
        return out;
    }

    AppLocale previous = TranslationLocale::fallback();
    VirtualClock clock{1704067200000};
    Clock::Override useClock{clock};
};

TEST_F(QuantBacktestFundingTest, ChoicesOfferTheQuoteCurrencysAccountsAndTheSelectedOne)
{
    const QuantBacktestAccount usd = QuantBacktestAccount::standard(fq("USD"));
    const QuantBacktestAccount mine(fq("simulation-custom:1"), fq("mine"), fq("USD"), fq("500"));
    const QuantBacktestAccount euro(fq("simulation-custom:2"), fq("euro"), fq("EUR"), fq("500"));
    EXPECT_EQ(ids(QuantBacktestFunding::choices(usd, {}, fq("USD"))), QStringList{fq("simulation:USD")});
    EXPECT_EQ(ids(QuantBacktestFunding::choices(usd, {mine, euro}, fq("USD"))),
              (QStringList{fq("simulation:USD"), fq("simulation-custom:1")}));
    // An account in another currency is left out unless it is the selected one; here the EUR
    // account joins the USD list, so the selection stays among the choices.
    EXPECT_EQ(ids(QuantBacktestFunding::choices(euro, {mine, euro}, fq("USD"))),
              (QStringList{fq("simulation:USD"), fq("simulation-custom:1"), fq("simulation-custom:2")}));
    // A repeated id keeps its place and takes the later account.
    const QuantBacktestAccount renamed(fq("simulation-custom:1"), fq("renamed"), fq("USD"), fq("900"));
    const auto list = QuantBacktestFunding::choices(renamed, {mine}, fq("USD"));
    ASSERT_EQ(list.size(), 2);
    EXPECT_EQ(list[1].name(), fq("renamed"));
    EXPECT_EQ(QuantBacktestFunding::label(usd), fq("Default simulated account · USD"));
    EXPECT_EQ(QuantBacktestFunding::label(mine), fq("mine · USD"));
}

TEST_F(QuantBacktestFundingTest, ConfirmingMakesIdsFromTheClockAndNeverOverwritesADefault)
{
    QList<QuantBacktestAccount> saved;
    const auto save = [&saved](const QuantBacktestAccount &account) { saved << account; };
    const QuantBacktestAccount created =
        QuantBacktestFunding::confirm(std::nullopt, fq(" 我的模拟账户 "), fq("100000"), fq("USD"), save);
    // The number in the id is the clock in microseconds: 1704067200000 ms times 1000. The step of
    // 3 ms below therefore adds 3000 and keeps the two ids apart.
    EXPECT_EQ(created.id(), fq("simulation-custom:1704067200000000"));
    EXPECT_EQ(created.name(), fq("我的模拟账户"));
    clock.advanceBy(std::chrono::milliseconds(3));
    // Confirming a default account makes a custom one under a new id, whereas confirming the
    // custom account `created` keeps its id.
    const QuantBacktestAccount fromDefault = QuantBacktestFunding::confirm(
        QuantBacktestAccount::standard(fq("USD")), fq("x"), fq("5"), fq("USD"), save);
    EXPECT_EQ(fromDefault.id(), fq("simulation-custom:1704067200003000"));
    const QuantBacktestAccount kept = QuantBacktestFunding::confirm(created, fq("y"), fq("6"), fq("USD"), save);
    EXPECT_EQ(kept.id(), created.id());
    EXPECT_EQ(saved.size(), 3);
}

TEST_F(QuantBacktestFundingTest, ARefusedAccountIsNotSaved)
{
    int saves = 0;
    const auto save = [&saves](const QuantBacktestAccount &) { ++saves; };
    struct Case {
        QString name;
        QString cash;
        QString message;
    };
    // These messages are Chinese although the fixture sets English, so they do not follow the
    // locale. "1e5" gets the same message as 0: the exponent form is not accepted as an amount.
    for (const Case &c : {Case{fq("  "), fq("1"), fq("请填写账户名称和有效计价币种")},
                          Case{QString(61, QLatin1Char('n')), fq("1"), fq("请填写账户名称和有效计价币种")},
                          Case{fq("n"), fq("0"), fq("账户可用资金须大于 0")}, Case{fq("n"), fq("1e5"), fq("账户可用资金须大于 0")}}) {
        SCOPED_TRACE(c.message.toStdString());
        try {
            QuantBacktestFunding::confirm(std::nullopt, c.name, c.cash, fq("USD"), save);
            ADD_FAILURE() << "accepted";
        } catch (const FormatException &failure) {
            EXPECT_EQ(failure.message(), c.message);
        }
    }
    EXPECT_EQ(saves, 0);
    // An error thrown by the save callback reaches the caller with its type unchanged.
    EXPECT_THROW(QuantBacktestFunding::confirm(std::nullopt, fq("n"), fq("1"), fq("USD"),
                                               [](const QuantBacktestAccount &) { throw StateError(fq("量化服务尚未就绪")); }),
                 StateError);
}

} // namespace
} // namespace tavrin
