#include "app/localization/app_locale.h"
#include "app/localization/desktop_text/full_desktop_i18n.h"
#include "app/localization/financial_app_translations.h"
#include "app/localization/translation_locale.h"

#include <gtest/gtest.h>

namespace tavrin {
namespace {

// The trade pages write their counts and actions in English and show them
// through the tables: each reads in the interface language, its figures
// kept.
TEST(TradePageTexts, CountsAndActionsReadInTheInterfaceLanguage)
{
    const std::optional<AppLocale> before = TranslationLocale::current();
    struct Case {
        const char *locale;
        QString records;
        QString closed;
        QString filtersOn;
        QString refresh;
    };
    for (const Case &c : {Case{"en_US", QStringLiteral("12 records"), QStringLiteral("Closed Orders"),
                               QStringLiteral("Filters On"), QStringLiteral("↻ Refresh")},
                          Case{"zh_CN", QStringLiteral("12 笔记录"), QStringLiteral("已平仓订单数"),
                               QStringLiteral("筛选已开启"), QStringLiteral("↻ 刷新")},
                          Case{"ja_JP", QStringLiteral("12 件の記録"), QStringLiteral("決済済み注文"),
                               QStringLiteral("絞り込み中"), QStringLiteral("↻ 更新")}}) {
        TranslationLocale::apply(AppLocale::fromName(QString::fromLatin1(c.locale)));
        EXPECT_EQ(fullDesktopText(QStringLiteral("12 records")), c.records) << c.locale;
        EXPECT_EQ(fullDesktopText(QStringLiteral("Closed Orders")), c.closed) << c.locale;
        EXPECT_EQ(fullDesktopText(QStringLiteral("Filters On")), c.filtersOn) << c.locale;
        EXPECT_EQ(fullDesktopText(QStringLiteral("↻ Refresh")), c.refresh) << c.locale;
    }
    for (const auto &[locale, counts] : {std::pair{"zh_CN", QStringLiteral("5 笔订单，分布于 3 个市场")},
                                         std::pair{"ja_JP", QStringLiteral("3 市場で 5 件の注文")},
                                         std::pair{"en_US", QStringLiteral("5 orders across 3 markets")}}) {
        TranslationLocale::apply(AppLocale::fromName(QString::fromLatin1(locale)));
        EXPECT_EQ(fullDesktopText(QStringLiteral("5 orders across 3 markets")), counts) << locale;
    }
    TranslationLocale::apply(before.value_or(TranslationLocale::fallback()));
}

// Keys of the order views that the table's re-translation through the
// catalogue took elsewhere: "Limit Orders" by the template "Limit {0}", the
// search's side by an optimisation's "Direction"; and the limit card's
// "Sell", which no table held. Each reads as the trade pages mean it (the
// pages themselves are read whole in TradePageTextsOnScreen).
TEST(TradePageTexts, OrderViewKeysReadAsTheTradePagesMeanThem)
{
    const struct {
        const char *locale;
        const char *key;
        const char *text;
    } rows[] = {
        {"zh_CN", "tradeOrder_limitList_title", "挂单"},
        {"zh_CN", "tradeOrder_historySearch_isBuy", "方向"},
        {"ja_JP", "tradeOrder_historySearch_isBuy", "売買方向"},
        {"en_US", "Sell", "Sell"},
        {"zh_CN", "Sell", "卖出"},
        {"th_TH", "Sell", "ขาย"},
    };
    for (const auto &row : rows) {
        const TranslationTable::Texts *texts = financialAppTranslations().locale(QString::fromLatin1(row.locale));
        ASSERT_NE(texts, nullptr) << row.locale;
        EXPECT_EQ(texts->value(QString::fromLatin1(row.key)), QString::fromUtf8(row.text)) << row.locale << " " << row.key;
    }
}

} // namespace
} // namespace tavrin
