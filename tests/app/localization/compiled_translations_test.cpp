/*
 * Checks the translation table built into the application and the way keys are resolved through
 * it. The first tests read the table directly: same keys in each locale, no text left in English,
 * and selected rows with their exact wording. The later ones go through the installed translator,
 * where the current locale decides the text and unknown locales or keys fall back. That locale is
 * shared by the whole process, so the fixture resets it after each test.
 */
#include "app/localization/financial_app_translations.h"
#include "app/localization/key_translator.h"
#include "app/localization/translation_locale.h"
#include "app/utils/format/key_text.h"

#include <QCoreApplication>
#include <QEvent>
#include <QSet>

#include <gtest/gtest.h>

namespace tavrin {
namespace {

// Throws for an unknown name, so a misspelt locale ends the test with its name instead of
// dereferencing null. The result refers into the shared table and is not a copy.
const TranslationTable::Texts &locale(const char *name)
{
    const TranslationTable::Texts *texts = financialAppTranslations().locale(QString::fromLatin1(name));
    if (!texts)
        throw std::runtime_error(std::string("no locale ") + name);
    return *texts;
}

// The application's own table.
TEST(CompiledTranslationsTest, EveryKeyExistsInAllSevenLocales)
{
    const TranslationTable &table = financialAppTranslations();
    ASSERT_EQ(table.localeNames(), TranslationSources::localeNames());
    const TranslationTable::Texts &english = locale("en_US");
    ASSERT_FALSE(english.isEmpty());
    for (const QString &name : table.localeNames()) {
        const TranslationTable::Texts &texts = *table.locale(name);
        // Equal sizes together with the check of each English key below prove that the key sets
        // are identical; a surplus key in one locale would show up only in the size.
        EXPECT_EQ(texts.size(), english.size()) << name.toStdString();
        for (auto it = english.cbegin(); it != english.cend(); ++it) {
            EXPECT_TRUE(texts.contains(it.key())) << name.toStdString() << " lacks " << it.key().toStdString();
            // A separate check, because a key can be present with an empty text.
            EXPECT_FALSE(texts.value(it.key()).isEmpty()) << name.toStdString() << " " << it.key().toStdString();
        }
    }
}

TEST(CompiledTranslationsTest, OtherLocalesTranslateEveryTextButNamesAndCodes)
{
    // Texts that may read the same in English and in another locale (names
    // and codes); none so far.
    const QSet<QPair<QString, QString>> sameAsEnglish;
    const TranslationTable::Texts &english = locale("en_US");
    for (const QString &name : financialAppTranslations().localeNames()) {
        if (name == u"en_US")
            continue;
        const TranslationTable::Texts &texts = *financialAppTranslations().locale(name);
        for (auto it = english.cbegin(); it != english.cend(); ++it) {
            if (!sameAsEnglish.contains({name, it.key()})) {
                EXPECT_NE(texts.value(it.key()), it.value()) << name.toStdString() << " " << it.key().toStdString();
            }
        }
    }
}

TEST(CompiledTranslationsTest, TellingRows)
{
    // Keys are not the English texts: "OK" reads "Done". They are also looked up by exact case, so
    // "OK" and "Ok" are two rows. Texts read straight from the table keep their placeholders, as
    // in "{days} days".
    const struct {
        const char *locale;
        const char *key;
        const char *expected;
    } rows[] = {
        {"en_US", "OK", "Done"},
        {"zh_CN", "OK", "完成"},
        {"ja_JP", "OK", "完了"},
        {"en_US", "Ok", "Done"},
        {"zh_CN", "Ok", "完成"},
        {"en_US", "Tips", "Tip"},
        {"ko_KR", "Tips", "안내"},
        {"en_US", "marketPage_timeoutTip", "Insufficient Market Depth May Prevent Execution."},
        {"zh_CN", "marketPage_timeoutTip", "市场深度不足可能导致成交失败"},
        {"en_US", "Moments", "Communities"},
        {"ja_JP", "Moments", "コミュニティ"},
        {"en_US", "Confirm", "Confirm"},
        {"ja_JP", "Confirm", "確定"},
        {"en_US", "api_checkNet", "Request timed out, please check your network"},
        {"en_US", "api_401", "Unauthorized"},
        {"en_US", "noticeCenter_tpl_accountLogin_title", "Tavrin Account Login Success Notification"},
        {"zh_CN", "Ticker", "产品代码"},
        {"zh_CN", "pilotRanking_becomePilotButton", "成为领航员"},
        {"en_US", "pilotRanking_becomePilotButton", "Become a Pilot"},
        {"en_US", "kycAlert_days", "{days} days"},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(std::string(row.locale) + " " + row.key);
        EXPECT_EQ(locale(row.locale).value(QString::fromLatin1(row.key)), QString::fromUtf8(row.expected));
    }
    // "Tips" has its own supplement text where the supplement gives one.
    for (const char *name : {"zh_CN", "en_US", "ja_JP"})
        EXPECT_EQ(locale(name).value(QStringLiteral("Tips")), locale(name).value(QStringLiteral("common_tip"))) << name;
    for (const char *name : {"ko_KR", "ar_SA", "vi_VN", "th_TH"})
        EXPECT_NE(locale(name).value(QStringLiteral("Tips")), locale(name).value(QStringLiteral("common_tip"))) << name;
    // Every api_ failure message exists for the HTTP layer.
    const char *apiKeys[] = {"api_400", "api_401", "api_403", "api_404", "api_500", "api_502", "api_badResponse",
                             "api_cancel", "api_checkNet", "api_connectionError", "api_connectionTimeout",
                             "api_receiveTimeout", "api_sendTimeout", "api_unknownNetwork", "api_unknownResponse"};
    // Looking in one locale is enough, since the key sets of all locales are compared above.
    for (const char *key : apiKeys)
        EXPECT_TRUE(locale("th_TH").contains(QString::fromLatin1(key))) << key;
}

// Keys resolve through Qt's translation machinery in the current locale.
class KeyTranslatorTest : public ::testing::Test {
protected:
    // Needed before keyText can find the application's texts through Qt.
    void SetUp() override { KeyTranslator::install(); }
    // Without this, the last locale a test applied would leak into the tests that follow.
    void TearDown() override { TranslationLocale::apply(TranslationLocale::fallback()); }
};

TEST_F(KeyTranslatorTest, KeyTextFollowsTheCurrentLocale)
{
    TranslationLocale::apply(AppLocale(QStringLiteral("zh"), QStringLiteral("CN")));
    EXPECT_EQ(keyText(QStringLiteral("OK")), QStringLiteral("完成"));
    // The named argument replaces its placeholder in the translated text: "min" with "100" ends
    // the line in 100.
    EXPECT_EQ(keyText(QStringLiteral("errorTip_min"), {{QStringLiteral("min"), QStringLiteral("100")}}),
              QStringLiteral("最小金额为 100"));
    TranslationLocale::apply(AppLocale(QStringLiteral("ko"), QStringLiteral("KR")));
    EXPECT_EQ(keyText(QStringLiteral("timeAgo_just")), QStringLiteral("방금"));
    // Another country of a known language, then an unknown language.
    TranslationLocale::apply(AppLocale(QStringLiteral("zh"), QStringLiteral("TW")));
    // There is no zh_TW table, so the language decides and the zh_CN text is used.
    EXPECT_EQ(keyText(QStringLiteral("OK")), QStringLiteral("完成"));
    TranslationLocale::apply(AppLocale(QStringLiteral("fr"), QStringLiteral("FR")));
    // French has no table in any country, so the text comes out in English.
    EXPECT_EQ(keyText(QStringLiteral("api_404")), QStringLiteral("Not Found"));
    // A key without a text comes back as it is, so the caller still has something to show.
    EXPECT_EQ(keyText(QStringLiteral("no_such_key")), QStringLiteral("no_such_key"));
    // Keys of other contexts are not ours.
    EXPECT_EQ(QCoreApplication::translate("QDialogButtonBox", "OK"), QStringLiteral("OK"));
}

TEST_F(KeyTranslatorTest, ApplyingALocaleAnnouncesALanguageChange)
{
    // Installed on the application object, the filter sees events on their way to other objects as
    // well.
    class Watcher : public QObject {
    public:
        int changes = 0;
        bool eventFilter(QObject *, QEvent *event) override
        {
            // The comparison adds 1 for a language change and 0 for any other event.
            changes += event->type() == QEvent::LanguageChange;
            // Returning false lets the event travel on to its receiver.
            return false;
        }
    } watcher;
    QCoreApplication::processEvents(); // what earlier changes left queued
    QCoreApplication::instance()->installEventFilter(&watcher);
    TranslationLocale::apply(AppLocale(QStringLiteral("ja"), QStringLiteral("JP")));
    EXPECT_EQ(TranslationLocale::languageCode(), QStringLiteral("ja"));
    EXPECT_EQ(watcher.changes, 0); // posted, not sent inside the call
    // Delivers the posted event; the count must then be exactly one for one call of apply().
    QCoreApplication::processEvents();
    EXPECT_EQ(watcher.changes, 1);
    QCoreApplication::instance()->removeEventFilter(&watcher);
}

TEST(AppLocaleTest, NamesUseCurrentCodes)
{
    EXPECT_EQ(AppLocale::fromName(u"en_US").name(), QStringLiteral("en_US"));
    // A missing country is written as "null" in the name.
    EXPECT_EQ(AppLocale::fromName(u"zh").name(), QStringLiteral("zh_null"));
    // Accepts a hyphen as separator and replaces the old language code iw with he.
    EXPECT_EQ(AppLocale::fromName(u"iw-IL").name(), QStringLiteral("he_IL"));
    // Outdated country codes are replaced too, here BU with MM, and by the constructor as well as
    // by fromName().
    EXPECT_EQ(AppLocale(QStringLiteral("my"), QStringLiteral("BU")).name(), QStringLiteral("my_MM"));
    EXPECT_EQ(AppLocale::fromQLocale(QLocale(QLocale::Japanese, QLocale::Japan)).name(), QStringLiteral("ja_JP"));
}

} // namespace
} // namespace tavrin
