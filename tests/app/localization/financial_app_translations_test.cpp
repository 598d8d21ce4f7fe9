/*
 * Builds a translation table from small in-memory sources and checks which source wins for a given
 * locale and key, then how a lookup falls back when the exact locale or key is absent. The fixture
 * fills a catalogue keyed by Chinese text and a set of per-locale maps; both tests call build() on
 * them and read the finished table. The helper text() reads one locale's map directly, so no
 * fallback can hide a gap there, while resolve() serves where the fallback itself is tested.
 */
#include "app/localization/financial_app_translations.h"

#include "app/localization/desktop_text/desktop_text_lookup.h"
#include "app/localization/desktop_text/full_desktop_financial_translations.h"

#include <gtest/gtest.h>

namespace tavrin {
namespace {

using Rows = std::initializer_list<std::pair<const char *, const char *>>;

// The list merely refers to its pairs, so each is converted into strings the map can keep. UTF-8
// matters because many texts are Chinese, Japanese, Korean or Arabic.
KeyTexts keyTexts(Rows rows)
{
    KeyTexts texts;
    for (const auto &[key, text] : rows)
        texts.set(QString::fromUtf8(key), QString::fromUtf8(text));
    return texts;
}

QString text(const TranslationTable &table, const char *locale, const char *key)
{
    // The pointer is null for an unknown locale. Two different markers come back, so a failed
    // comparison tells whether the whole locale or just the key was absent.
    const TranslationTable::Texts *texts = table.locale(QString::fromLatin1(locale));
    return texts ? texts->value(QString::fromUtf8(key), QStringLiteral("<missing>")) : QStringLiteral("<no locale>");
}

// Small source tables and catalogue that show every layer of the build.
class TableBuildTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        financial.set(QStringLiteral("圈子"), entry({{"en", "Communities"}, {"ja", "コミュニティ"}, {"ko", "커뮤니티"}}));
        financial.set(QStringLiteral("完成"), entry({{"en", "Done"}, {"ja", "完了"}}));
        financial.set(QStringLiteral("确定"), entry({{"en", "Confirm"}, {"ja", "確定"}}));
        // A template: with Deposit for {0} and wallet for {1}, its English form matches "Deposit
        // to wallet". The double blanks around 至 belong to the key and show up again in the zh_CN
        // result.
        financial.set(QStringLiteral("{0}  至  {1}"), entry({{"en", "{0} to {1}"}, {"ja", "{0} ～ {1}"}}));
        financial.set(QStringLiteral("账户"), entry({{"en", "Account"}, {"ja", "口座"}}));

        sources.generated.insert(QStringLiteral("en_US"), keyTexts({
            {"OK", "OK"}, {"Moments", "Moments"}, {"Confirm", "Confirm"}, {"route", "Deposit to wallet"},
            {"plain", "Plain"}, {"common_tip", "Tip"}, {"account", "Account"}, {"hello", "Hello @name"},
        }));
        // These Chinese texts can lead into the catalogue. 圈子 for Moments is a catalogue key, but
        // 确认 for Confirm is not, so Confirm has to be matched by its English text and ends up as
        // 确定.
        sources.generated.insert(QStringLiteral("zh_CN"), keyTexts({
            {"OK", "确定"}, {"Moments", "圈子"}, {"Confirm", "确认"}, {"plain", "普通"}, {"common_tip", "提示"},
            {"onlyZh", "仅中文"},
        }));
        sources.generated.insert(QStringLiteral("ja_JP"), keyTexts({{"plain", "プレーン"}, {"common_tip", "ヒント"}}));
        sources.localeSupplements.insert(QStringLiteral("ar_SA"), keyTexts({{"plain", "عادي"}, {"Tips", "نصائح"}}));
        sources.localeSupplements.insert(QStringLiteral("ko_KR"), keyTexts({{"common_tip", "알림"}}));
        for (const char *locale : {"zh_CN", "en_US", "ja_JP", "ko_KR", "ar_SA", "vi_VN", "th_TH"})
            sources.communityTexts.insert(QString::fromLatin1(locale), keyTexts({{"account", "Community account"}}));
        // Each pair is an old key and the current key that stands in for it. Tips also has an
        // Arabic supplement of its own, which must not be overwritten by the text of common_tip.
        sources.legacyKeyAliases = keyTexts({{"Ok", "OK"}, {"Tips", "common_tip"}, {"old", "plain"}});
        // The second text is a catalogue key, not a finished translation. For th_TH, onlyZh leads
        // to 确定, which has no Thai text, so its English text Confirm is used.
        sources.desktopSourcedKeys = keyTexts({{"OK", "完成"}, {"onlyZh", "确定"}});
    }

    static TextEntry entry(std::initializer_list<std::pair<const char *, const char *>> texts)
    {
        TextEntry result;
        for (const auto &[lang, text] : texts)
            result.insert(QString::fromLatin1(lang), QString::fromUtf8(text));
        return result;
    }

    TranslationTable build() const
    {
        const DesktopTextLookup lookup(financial);
        return buildFinancialAppTranslations(sources, financial, lookup);
    }

    TextCatalog financial;
    TranslationSources sources;
};

TEST_F(TableBuildTest, LayersInOrder)
{
    const TranslationTable table = build();
    EXPECT_EQ(table.localeNames(), TranslationSources::localeNames());
    const struct {
        const char *locale;
        const char *key;
        const char *expected;
    } rows[] = {
        // Base, own generated map, supplement.
        {"vi_VN", "plain", "Plain"},
        {"ja_JP", "plain", "プレーン"},
        {"ar_SA", "plain", "عادي"},
        {"vi_VN", "hello", "Hello @name"},
        // Re-translated through the catalogue: by the generated Chinese text...
        {"en_US", "Moments", "Communities"},
        {"ja_JP", "Moments", "コミュニティ"},
        {"zh_CN", "Moments", "圈子"},
        // ...or by the English text, also where only a template knows it.
        {"ja_JP", "Confirm", "確定"},
        {"zh_CN", "Confirm", "确定"},
        {"ja_JP", "route", "Deposit ～ wallet"},
        {"zh_CN", "route", "Deposit  至  wallet"},
        // Community texts win over the re-translation.
        {"ja_JP", "account", "Community account"},
        // Desktop-sourced keys win over everything and exist in every locale.
        {"en_US", "OK", "Done"},
        {"zh_CN", "OK", "完成"},
        {"ja_JP", "OK", "完了"},
        {"th_TH", "onlyZh", "Confirm"},
        // Old keys: a supplement's own text, else the current key's.
        {"ja_JP", "Ok", "完了"},
        {"ar_SA", "Tips", "نصائح"},
        {"ko_KR", "Tips", "알림"},
        {"ja_JP", "Tips", "ヒント"},
        {"vi_VN", "Tips", "Tip"},
        {"zh_CN", "old", "普通"},
        {"ar_SA", "old", "عادي"},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(std::string(row.locale) + " " + row.key);
        EXPECT_EQ(text(table, row.locale, row.key), QString::fromUtf8(row.expected));
    }
}

TEST_F(TableBuildTest, LookupFallsBackByLanguageThenToEnglishThenToNothing)
{
    const TranslationTable table = build();
    const AppLocale english(QStringLiteral("en"), QStringLiteral("US"));
    const auto resolve = [&](const char *locale, const char *key) {
        return table.resolve(QString::fromLatin1(key), AppLocale::fromName(QString::fromLatin1(locale)), english);
    };
    EXPECT_EQ(resolve("ja_JP", "plain"), QStringLiteral("プレーン"));
    EXPECT_EQ(resolve("ja", "plain"), QStringLiteral("プレーン"));
    // The sources hold no zh_TW texts, so the shared language leads to the zh_CN text.
    EXPECT_EQ(resolve("zh_TW", "plain"), QStringLiteral("普通"));
    EXPECT_EQ(resolve("fr_FR", "plain"), QStringLiteral("Plain"));
    // Absent in English too, the key gives an empty optional rather than the key itself.
    EXPECT_EQ(resolve("fr_FR", "missing"), std::nullopt);
    EXPECT_EQ(table.resolve(QStringLiteral("plain"), std::nullopt, english), QStringLiteral("Plain"));
}

} // namespace
} // namespace tavrin
