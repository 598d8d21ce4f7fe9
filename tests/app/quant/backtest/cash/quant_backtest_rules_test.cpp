/*
 * Checks the fee-rate conversion, margin sizing and simulated account rules through decimal texts
 * at and just past their limits. Calls that throw go through result() and calls that return an
 * optional error go through orNull(), so most tables hold values, acceptance and exact failure
 * messages in one column of strings. The account tests start from one valid set of fields and
 * change a single field, so a failure can be tied to that field.
 */
#include "app/quant/backtest/cash/rules/quant_backtest_account.h"
#include "app/quant/backtest/cash/rules/quant_backtest_fee.h"
#include "app/quant/backtest/cash/rules/quant_margin_sizing.h"
#include "app/utils/errors/exceptions.h"

#include <gtest/gtest.h>

#include <functional>

namespace tavrin {
namespace {

// These are compared whole with the messages the rules give, so a change of wording or punctuation
// there must be repeated here.
const char *const kFeeRange = "手续费率：请输入 0～100 之间的百分比，可填小数";
const char *const kFeePlaces = "手续费率：百分比最多支持 14 位有效小数";
const char *const kLeverage = "杠杆倍数请输入 1–1000 的整数";
const char *const kEntry = "单次资金比例须大于 0 且不超过 100%";
const char *const kAccountFields = "请填写账户名称和有效计价币种";
const char *const kAvailableCash = "账户可用资金须大于 0";

// The result text, or the FormatException's message.
std::string result(const std::function<QString()> &action)
{
    // Only FormatException becomes text; another exception type leaves the helper and fails the
    // test.
    try {
        return action().toStdString();
    } catch (const FormatException &e) {
        return e.message().toStdString();
    }
}

// An empty optional means that no error was found and reads as "null".
std::string orNull(const std::optional<QString> &text)
{
    return text ? text->toStdString() : "null";
}

TEST(QuantBacktestFee, PercentToBasisPoints)
{
    // Going from percent to basis points multiplies by 100, which moves the point two places:
    // 0.12345678901234 becomes 12.345678901234. Zeros at the end do not count towards the 14
    // places.
    const std::string fourteen = "0.12345678901234";       // 14 places: 12 places in bps
    const std::string fifteen = "0.123456789012345";       // 15 places
    const std::string trailing = "0.12345678901234000000"; // zeros beyond the 14th place
    const struct {
        // Owned strings, because some rows are built at run time and a pointer into those
        // temporaries would dangle.
        std::string percent;
        std::string expected;
    } cases[] = {
        {"0.1", "10"},          {"100", "10000"},     {"100.5", kFeeRange},  {".5", "50"},
        {"5.", "500"},          {"007", "700"},       {"  1.5\t", "150"},    {"-1", kFeeRange},
        {"1e2", kFeeRange},     {"", kFeeRange},      {".", kFeeRange},      {"0", "0"},
        {fourteen, "12.345678901234"}, {fifteen, kFeePlaces}, {trailing, "12.345678901234"},
        {std::string(64, '1'), kFeeRange /* 64 digits: beyond 34 significant digits */},
        {"1" + std::string(63, '0'), kFeeRange},
        {"0." + std::string(62, '0'), "0"},
        {"0." + std::string(63, '0'), kFeeRange /* 65 characters */},
    };
    // "1e2" is refused for its form, although its value of 100 would be in range, while ".5", "5."
    // and surrounding blanks are accepted. Length counts as well: "0." with 62 zeros has 64
    // characters and gives 0, but one more zero gives the range message.
    for (const auto &c : cases) {
        EXPECT_EQ(result([&] { return QuantBacktestFee::percentToBps(QString::fromStdString(c.percent)); }),
                  c.expected)
            << c.percent;
    }
}

TEST(QuantBacktestFee, BasisPointsCheckAndPercent)
{
    EXPECT_EQ(QuantBacktestFee::bpsToPercent(QStringLiteral("10000")).toStdString(), "100");
    EXPECT_EQ(QuantBacktestFee::bpsToPercent(QStringLiteral("1")).toStdString(), "0.01");
    EXPECT_EQ(QuantBacktestFee::bpsToPercent(QStringLiteral("0")).toStdString(), "0");
    EXPECT_THROW(QuantBacktestFee::bpsToPercent(QStringLiteral("abc")), FormatException);
    // Both ends, 0 and 10000, are accepted. Twelve places are allowed here, matching 14 in
    // percent, so a 1 in the 13th place is refused, while "1.0000000000000" passes because its
    // zeros do not count.
    const struct {
        const char *bps;
        const char *expected;
    } cases[] = {
        {"0", "null"},      {"10000", "null"}, {"10000.0001", kFeeRange}, {"-0.1", kFeeRange},
        {"x", kFeeRange},   {"0.000000000001", "null"}, {"0.0000000000001", kFeePlaces},
        {"1.0000000000000", "null"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(orNull(QuantBacktestFee::bpsError(QString::fromLatin1(c.bps))), c.expected) << c.bps;
}

TEST(QuantMarginSizing, LeverageAndEntryPercent)
{
    // Leverage must be written as a plain whole number: "01", "+5" and "5.0" are refused although
    // their values are in range. The percentage excludes 0 and includes 100, and a text that is no
    // number gets the decimal parser's own message.
    const struct {
        const char *leverage;
        const char *percent;
        const char *expected;
    } cases[] = {
        {"1", "100", "null"},      {"1000", "0.5", "null"}, {"0", "10", kLeverage},    {"1001", "10", kLeverage},
        {"01", "10", kLeverage},   {"+5", "10", kLeverage}, {"5.0", "10", kLeverage},  {"2.5", "10", kLeverage},
        {"x", "10", kLeverage},    {"5", "0", kEntry},      {"5", "100.01", kEntry},   {"5", "-1", kEntry},
        {"5", "abc", "Finite decimal required"},            {" 5 ", " 10 ", "null"},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(orNull(QuantMarginSizing::error(QString::fromUtf8(c.leverage), QString::fromUtf8(c.percent))),
                  c.expected)
            << c.leverage << " " << c.percent;
    }
    // error() accepts blanks around the number but the constructor does not, so a text that passed
    // the check still has to be trimmed before it is used here.
    EXPECT_THROW(QuantMarginSizing(QStringLiteral(" 5"), QStringLiteral("10")), FormatException);
}

TEST(QuantMarginSizing, BudgetAndNotional)
{
    const QuantMarginSizing sizing(QStringLiteral("5"), QStringLiteral("10"));
    // The budget is 10% of 1000, which is 100; leverage of 5 then raises the notional to 500.
    EXPECT_EQ(sizing.budget(QStringLiteral("1000")).toString().toStdString(), "100");
    EXPECT_EQ(sizing.maximumNotional(QStringLiteral("1000")).toString().toStdString(), "500");
    // A negative amount gives a budget of zero, not a negative one.
    EXPECT_EQ(sizing.budget(QStringLiteral("-50")).toString().toStdString(), "0");
    // Leverage does not enter the budget: 33.3% of 1 stays 0.333 and is not tripled.
    EXPECT_EQ(QuantMarginSizing(QStringLiteral("3"), QStringLiteral("33.3")).budget(QStringLiteral("1"))
                  .toString().toStdString(),
              "0.333");
}

// An account with one field changed.
struct AccountFields {
    QString id = QStringLiteral("acc:1");
    QString name = QStringLiteral("模拟");
    QString currency = QStringLiteral("USDT");
    QString cash = QStringLiteral("1000");
    QuantBacktestAccount make() const { return QuantBacktestAccount(id, name, currency, cash); }
};

// The member pointer selects the one field to replace; with none given, all defaults stay.
QuantBacktestAccount account(QString AccountFields::*field = nullptr, QString value = {})
{
    AccountFields fields;
    if (field)
        fields.*field = std::move(value);
    return fields.make();
}

// The account is built by the caller, outside result(), so a bad field must be reported by
// validate() and not by the constructor.
std::string validation(const QuantBacktestAccount &a)
{
    return result([&] {
        a.validate();
        return QStringLiteral("ok");
    });
}

TEST(QuantBacktestAccount, Validation)
{
    EXPECT_EQ(validation(account()), "ok");
    // The limit of 60 counts characters and not UTF-8 bytes, of which this name has 180.
    EXPECT_EQ(validation(account(&AccountFields::name, QString(60, u'名'))), "ok");
    EXPECT_EQ(validation(account(&AccountFields::name, QString(61, u'名'))), kAccountFields);
    // U+3000 is the ideographic space, so a name made only of blanks counts as missing even when
    // they are not ASCII.
    EXPECT_EQ(validation(account(&AccountFields::name, QStringLiteral(" \u3000 "))), kAccountFields);
    EXPECT_EQ(validation(account(&AccountFields::currency, QStringLiteral("U"))), kAccountFields);
    EXPECT_EQ(validation(account(&AccountFields::currency, QStringLiteral("usdt"))), kAccountFields);
    EXPECT_EQ(validation(account(&AccountFields::currency, QStringLiteral("USDT1234567890"))), kAccountFields);
    EXPECT_EQ(validation(account(&AccountFields::id, QString())), kAccountFields);
    EXPECT_EQ(validation(account(&AccountFields::id, QString(161, u'a'))), kAccountFields);
    EXPECT_EQ(validation(account(&AccountFields::id, QString(160, u'a'))), "ok");
    EXPECT_EQ(validation(account(&AccountFields::cash, QStringLiteral("0"))), kAvailableCash);
    EXPECT_EQ(validation(account(&AccountFields::cash, QStringLiteral("0.00"))), kAvailableCash);
    EXPECT_EQ(validation(account(&AccountFields::cash, QStringLiteral("1e3"))), kAvailableCash);
    // 35 digits exceed the decimal type's precision, so its own message appears instead of the one
    // about available cash.
    EXPECT_EQ(validation(account(&AccountFields::cash, QString(35, u'9'))), "Decimal precision");
}

TEST(QuantBacktestAccount, JsonFormAndStandardAccount)
{
    const QuantBacktestAccount standard = QuantBacktestAccount::standard(QStringLiteral("USDT"));
    const JsonObject json = standard.toJson();
    // Comparing the compact text also fixes the order of the members and the writing of cash as a
    // string.
    EXPECT_EQ(Json::compact(json).toStdString(),
              R"({"kind":"simulation","id":"simulation:USDT","name":"默认模拟账户","currency":"USDT","available_cash":"100000"})");
    EXPECT_EQ(QuantBacktestAccount::fromJson(json).toJson(), json);
    JsonObject live = json;
    live.insert(QStringLiteral("kind"), QStringLiteral("live"));
    // id() only gives the lambda a QString to return; the refusal comes from fromJson().
    EXPECT_EQ(result([&] { return QuantBacktestAccount::fromJson(live).id(); }), "仅支持模拟回测账户");
    JsonObject numeric = json;
    // The amount must be JSON text: the number 5 is refused although it is positive.
    numeric.insert(QStringLiteral("available_cash"), 5);
    EXPECT_EQ(result([&] { return QuantBacktestAccount::fromJson(numeric).id(); }), kAvailableCash);
}

TEST(QuantBacktestAccount, AllocationError)
{
    const QuantBacktestAccount a = account();
    // An amount equal to the account's 1000 is allowed. The last row has 36 digits and gets the
    // general message, not the one for exceeding the account's cash.
    const struct {
        const char *amount;
        const char *quote;
        const char *expected;
    } cases[] = {
        {"1000", nullptr, "null"},
        {"1000.000001", nullptr, "最大可用资金不能超过账户可用资金"},
        {"1e3", nullptr, "最大可用资金须为大于 0 的十进制数"},
        {"0", nullptr, "最大可用资金须大于 0"},
        {"0.5", "USDT", "null"},
        {"0.5", "USD", "账户币种须与行情计价币种 USD 一致"},
        {"1" "0000000000" "0000000000" "0000000000" "00000", nullptr, "请填写有效的账户资金与最大可用资金"},
    };
    for (const auto &c : cases) {
        // Without a quote currency the currencies are not compared, so those rows test the amount
        // alone.
        const std::optional<QString> quote = c.quote ? std::optional<QString>(QString::fromLatin1(c.quote)) : std::nullopt;
        EXPECT_EQ(orNull(a.allocationError(QString::fromLatin1(c.amount), quote)), c.expected) << c.amount;
    }
    // The amount of 1 is valid in itself; the account's zero cash causes the general message.
    EXPECT_EQ(orNull(account(&AccountFields::cash, QStringLiteral("0")).allocationError(QStringLiteral("1"))),
              "请填写有效的账户资金与最大可用资金");
}

} // namespace
} // namespace tavrin
