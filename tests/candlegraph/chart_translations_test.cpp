/*
 * Checks the chart's row labels, read by index, and how a locale picks its set of labels from a
 * map. The lookup wants language and region to match and otherwise falls back to built-in English,
 * while indexes outside the rows throw.
 */
#include "candlegraph/chart_translations.h"

#include "app/utils/errors/unimplemented_error.h"

#include <gtest/gtest.h>

namespace tavrin {
namespace {

using namespace Qt::StringLiterals;

QStringList labels(const ChartTranslations &translations)
{
    QStringList texts;
    // The valid indexes are 0 to 7, so 8 in the refusal test is the first one past the end.
    for (int i = 0; i < 8; ++i)
        texts << translations.byIndex(i);
    return texts;
}

// The words stand in byIndex() order, time first and amount last, so reordering them breaks the
// comparisons.
const QStringList chinese = u"时间 开 高 低 收 涨跌额 涨跌幅 成交额"_s.split(u' ');
const QStringList english = u"Date Open High Low Close Change Change% Amount"_s.split(u' ');

TEST(ChartTranslationsTest, ByIndexGivesTheRowsInOrderAndRefusesOthers)
{
    const ChartTranslations translations(u"d"_s, u"o"_s, u"h"_s, u"l"_s, u"c"_s, u"ch"_s, u"cp"_s, u"a"_s);
    EXPECT_EQ(labels(translations), QStringList({u"d"_s, u"o"_s, u"h"_s, u"l"_s, u"c"_s, u"ch"_s, u"cp"_s, u"a"_s}));
    for (int index : {8, -1, 100}) {
        SCOPED_TRACE(index);
        try {
            translations.byIndex(index);
            // Reached only if byIndex() returned, which would otherwise pass unnoticed.
            ADD_FAILURE() << "no failure";
        } catch (const UnimplementedError &error) {
            EXPECT_TRUE(error.toString().startsWith(u"UnimplementedError: "_s));
        }
    }
}

TEST(ChartTranslationsTest, OfPicksTheLocalesEntryOrEnglish)
{
    const ChartTranslationsByLocale defaults = ChartTranslationsMap::chartViewDefault();
    // Language alone does not match: zh and zh_TW both get English, though zh_CN has an entry.
    const struct {
        AppLocale locale;
        const QStringList &expected;
    } cases[] = {
        {AppLocale::fromName(u"zh-CN"), chinese},
        {AppLocale::fromName(u"zh_CN"), chinese},
        {AppLocale::fromQLocale(QLocale(QLocale::Chinese, QLocale::China)), chinese},
        {AppLocale::fromName(u"fr-FR"), english},
        {AppLocale::fromName(u"zh"), english},
        {AppLocale::fromName(u"zh_TW"), english},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.locale.name().toStdString());
        EXPECT_EQ(labels(ChartTranslationsMap::of(defaults, c.locale)), c.expected);
    }
}

TEST(ChartTranslationsTest, OfMatchesDeprecatedCodesByTheirCurrentForm)
{
    const ChartTranslations hebrew(u"ת"_s, u"פ"_s, u"ג"_s, u"נ"_s, u"ס"_s, u"ש"_s, u"%"_s, u"ס״ה"_s);
    const ChartTranslations burmese(u"1"_s, u"2"_s, u"3"_s, u"4"_s, u"5"_s, u"6"_s, u"7"_s, u"8"_s);
    const ChartTranslationsByLocale map{{u"he_IL"_s, hebrew}, {u"my_MM"_s, burmese}};
    // The deprecated codes iw and BU are looked up as he and MM.
    EXPECT_EQ(ChartTranslationsMap::of(map, AppLocale::fromName(u"iw_IL")), hebrew);
    EXPECT_EQ(ChartTranslationsMap::of(map, AppLocale::fromName(u"my_BU")), burmese);
    // The map holds no English entry, so the fallback does not come from it.
    EXPECT_EQ(labels(ChartTranslationsMap::of(map, AppLocale::fromName(u"he"))), english);
}

} // namespace
} // namespace tavrin
