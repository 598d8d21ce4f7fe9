#include "app/utils/notice_tpl/notice_tpl_util.h"

#include "app/utils/clock/virtual_clock.h"
#include "app/utils/date/time_zone_scope.h"
#include "app/utils/format/key_text_test_translator.h"

#include <gtest/gtest.h>

namespace tavrin {
namespace {

class NoticeTplUtilTest : public ::testing::Test {
protected:
    test::TimeZoneScope zone{"Asia/Shanghai"};
    VirtualClock clock{1709647629000}; // 2024-03-05T14:07:09Z
    Clock::Override useClock{clock};
    const test::KeyTextTestTranslator translator{{
        {QStringLiteral("noticeCenter_tpl_openAccountSupply_subTitle"), QStringLiteral("Supply: @reason")},
        {QStringLiteral("noticeCenter_tpl_insufficientMargin_subTitle"), QStringLiteral("Short by @num")},
        {QStringLiteral("noticeCenter_tpl_depositSuccessful_title"), QStringLiteral("Deposited @amount")},
        {QStringLiteral("noticeCenter_tpl_withdrawSuccessful_title"), QStringLiteral("Withdrew @amount")},
        {QStringLiteral("noticeCenter_tpl_socialFollow_title"), QStringLiteral("@name follows you")},
        {QStringLiteral("noticeCenter_tpl_socialComments_title"), QStringLiteral("@name: @desc (@name)")},
    }};
    const CoinNickname coins = [](QStringView label) {
        return label == u"usd" ? QStringLiteral("USD") : QStringLiteral("USDT");
    };

    NoticeListItem row(int code, const JsonObject &content = {}, const QString &name = QStringLiteral("Ann")) const
    {
        return NoticeTplUtil::getListItem(code, content, name, coins);
    }
};

TEST_F(NoticeTplUtilTest, PlainTemplatesShowTheirTitleKey)
{
    const struct {
        int code;
        const char *name;
    } plain[] = {
        {0, "registrationSuccessful"}, {1, "openAccountSuccessful"}, {3, "passwordChange"},
        {4, "accountSafe"},            {5, "tradeSuccessful"},       {8, "forcedLiquidation"},
        {9, "tradeRise"},              {11, "depositFail"},          {13, "withdrawFail"},
        {17, "closeTradeSuccessful"},  {18, "rewardBug"},            {19, "limitOrderSuccessful"},
        {20, "limitOrderCancel"},      {21, "accountLogin"},         {22, "pilotOpenSuccess"},
    };
    for (const auto &c : plain) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(row(c.code), (NoticeListItem{QStringLiteral("noticeCenter_tpl_%1_title").arg(QLatin1String(c.name)),
                                               QString(), std::nullopt}));
    }
    EXPECT_EQ(row(23), (NoticeListItem{QStringLiteral("noticeCenter_tpl_pilotOpenFail_title"), QString(), true}));
}

TEST_F(NoticeTplUtilTest, TemplatesWithParameters)
{
    const JsonObject content{{QStringLiteral("reason"), QStringLiteral("ID photo")},
                             {QStringLiteral("amount"), QStringLiteral("-1-00.5")},
                             {QStringLiteral("transferType"), QStringLiteral("WIRE")},
                             {QStringLiteral("title"), QStringLiteral("Nice")},
                             {QStringLiteral("eventName"), QStringLiteral("errorTip_required")}};
    EXPECT_EQ(row(2, content), (NoticeListItem{QStringLiteral("noticeCenter_tpl_openAccountSupply_title"),
                                               QStringLiteral("Supply: ID photo"), true}));
    EXPECT_EQ(row(2).subTitle, QStringLiteral("Supply: "));
    EXPECT_EQ(row(7, content).subTitle, QStringLiteral("Short by -1-00.5"));
    EXPECT_EQ(row(7, {{QStringLiteral("amount"), JsonValue(12)}}).subTitle, QStringLiteral("Short by 12"));
    EXPECT_EQ(row(7).subTitle, QStringLiteral("Short by "));
    EXPECT_EQ(row(10, content).title, QStringLiteral("Deposited 100.5 USD"));
    EXPECT_EQ(row(12, {{QStringLiteral("amount"), QStringLiteral("5")}}).title, QStringLiteral("Withdrew "));
    EXPECT_EQ(row(14).title, QStringLiteral("Ann follows you"));
    EXPECT_EQ(row(15, content).title, QStringLiteral("Ann: Nice (Ann)"));
    // The web page notice shows its event name as it came, untranslated.
    EXPECT_EQ(row(16, content), (NoticeListItem{QStringLiteral("errorTip_required"), QString(), std::nullopt}));
}

TEST_F(NoticeTplUtilTest, CodesOutsideTheTableGiveAnEmptyRow)
{
    for (int code : {6, -1, 24, 99})
        EXPECT_EQ(row(code, {{QStringLiteral("eventName"), QStringLiteral("x")}}), NoticeListItem{}) << code;
}

TEST_F(NoticeTplUtilTest, AmountCurrency)
{
    const auto text = [](const char *s) { return s ? std::optional(QString::fromLatin1(s)) : std::nullopt; };
    const struct {
        const char *amount;
        const char *transferType;
        const char *expected;
    } cases[] = {
        {"-25.5", "WIRE", "25.5 USD"}, {"25.5", "wire", "25.5 USDT"}, {"--3-", "CRYPTO", "3 USDT"},
        {nullptr, "WIRE", ""},         {"1", nullptr, ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.expected);
        EXPECT_EQ(NoticeTplUtil::getAmountCurrency(text(c.amount), text(c.transferType), coins),
                  QString::fromLatin1(c.expected));
    }
    EXPECT_EQ(NoticeTplUtil::getAmountCurrency(text("1"), text("WIRE"), {}), QStringLiteral("1 \u2014"));
}

TEST_F(NoticeTplUtilTest, FormatDateReadsSecondsOrMilliseconds)
{
    EXPECT_EQ(NoticeTplUtil::formatDate(std::nullopt), QString());
    EXPECT_EQ(NoticeTplUtil::formatDate(QStringLiteral("1700000000")), QStringLiteral("2023-11-15 06:13:20"));
    EXPECT_EQ(NoticeTplUtil::formatDate(QStringLiteral("1700000000000")), QStringLiteral("2023-11-15 06:13:20"));
    // Unreadable text gives the current time, in local time.
    EXPECT_EQ(NoticeTplUtil::formatDate(QStringLiteral("soon")), QStringLiteral("2024-03-05 22:07:09"));
    EXPECT_EQ(NoticeTplUtil::formatDate(QString()), QStringLiteral("2024-03-05 22:07:09"));
}

} // namespace
} // namespace tavrin
