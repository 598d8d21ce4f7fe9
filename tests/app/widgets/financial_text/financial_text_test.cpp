/*
 * Checks that text widgets translate their Chinese source text into the current language, follow a
 * language change while alive, and cut long text to a line limit. The fixture switches the
 * application's locale and pumps events, so a test can read the widgets straight after a switch.
 * Line-limit tests likewise process events after each resize before reading the text. The chart
 * labels are checked as a table keyed by locale.
 */
#include "app/widgets/financial_text/financial_chart_translations.h"
#include "app/widgets/financial_text/financial_selectable_text.h"
#include "app/widgets/financial_text/financial_text.h"

#include "app/localization/translation_locale.h"

#include <QCoreApplication>
#include <QFontMetrics>
#include <QVBoxLayout>
#include <QWidget>

#include <gtest/gtest.h>

#include <algorithm>

namespace tavrin {
namespace {

class FinancialTextTest : public ::testing::Test {
protected:
    void SetUp() override { use("en", "US"); }
    // The locale is shared by the whole process, so it is put back for the tests that follow.
    void TearDown() override { use("en", "US"); }

    static void use(const char *language, const char *country)
    {
        TranslationLocale::apply(AppLocale(QString::fromLatin1(language), QString::fromLatin1(country)));
        // The change reaches the application, then its windows, then their children.
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
    }
};

TEST_F(FinancialTextTest, TranslatesOnlyWhenAskedAndFollowsTheLanguage)
{
    QWidget window;
    auto *translated = new FinancialText(QStringLiteral("清空"), {}, &window);
    // The same source text as above, which does have a translation: only the option keeps it
    // unchanged.
    auto *data = new FinancialText(QStringLiteral("清空"), {.translate = false}, &window);
    // A text without a translation is shown as it was given.
    auto *unknown = new FinancialText(QStringLiteral("未收录"), {}, &window);
    auto *selectable = new FinancialSelectableText(QStringLiteral("回测运行"), std::nullopt, &window);
    EXPECT_EQ(translated->text(), QStringLiteral("Clear"));
    EXPECT_EQ(data->text(), QStringLiteral("清空"));
    EXPECT_EQ(unknown->text(), QStringLiteral("未收录"));
    EXPECT_EQ(selectable->text(), QStringLiteral("Backtest Execution"));
    EXPECT_EQ(translated->textFormat(), Qt::PlainText);
    EXPECT_TRUE(selectable->textInteractionFlags() & Qt::TextSelectableByMouse);

    use("ja", "JP");
    EXPECT_EQ(translated->text(), QStringLiteral("消去"));
    EXPECT_EQ(data->text(), QStringLiteral("清空"));
    EXPECT_EQ(selectable->text(), QStringLiteral("バックテスト実行"));
}

TEST_F(FinancialTextTest, MaxLinesCutsWithAnEllipsis)
{
    const QString longText = QStringLiteral("This backtest failed: ") + QString(200, u'x');
    FinancialText text(longText, {.maxLines = 1, .overflow = TextOverflow::ellipsis, .softWrap = false,
                                  .translate = false});
    text.resize(120, 40);
    text.show();
    QCoreApplication::processEvents();
    EXPECT_TRUE(text.text().endsWith(QChar(u'\u2026'))) << text.text().toStdString();
    EXPECT_LT(text.text().size(), longText.size());
    // Without its final ellipsis the shown text must be an exact prefix of the source.
    EXPECT_TRUE(longText.startsWith(text.text().chopped(1)));
    // Widening brings back all 222 characters, so the label must cut from the full source, not
    // from what it showed last.
    text.resize(100000, 40);
    QCoreApplication::processEvents();
    EXPECT_EQ(text.text(), longText);

    // Wrapped at words: two lines kept, the second ends in the ellipsis.
    const QString words = QStringLiteral("alpha beta gamma delta ").repeated(20);
    for (const TextOverflow overflow : {TextOverflow::ellipsis, TextOverflow::clip}) {
        FinancialText wrapped(words, {.maxLines = 2, .overflow = overflow, .translate = false});
        wrapped.resize(160, 80);
        wrapped.show();
        QCoreApplication::processEvents();
        // The source is 460 characters long; two lines at 160 px must keep fewer than 230.
        EXPECT_LT(wrapped.text().size(), words.size() / 2);
        // Both directions are checked: the ellipsis is required in one mode and must be absent
        // when clipping.
        EXPECT_EQ(wrapped.text().endsWith(QChar(u'\u2026')), overflow == TextOverflow::ellipsis)
            << wrapped.text().toStdString();
    }
}

// Before its first size a line-limited text stands whole (a cut there
// would be shaped at a width and often in a font the label never shows),
// answering at most its lines' height; laid out, it is cut at the width and
// in the font it has.
TEST_F(FinancialTextTest, ALineLimitWaitsForTheLabelsFirstSizeAndCutsInItsRealFontAndWidth)
{
    const QString words = QStringLiteral("alpha beta gamma delta ").repeated(20);
    QWidget window;
    window.resize(420, 300);
    auto *layout = new QVBoxLayout(&window);
    auto *text = new FinancialText(words, {.maxLines = 2, .overflow = TextOverflow::ellipsis, .translate = false});
    QFont font = text->font();
    font.setPixelSize(21);
    text->setFont(font);
    EXPECT_EQ(text->text(), words);
    const QFontMetrics metrics(font);
    // A font's line spacing can be smaller than its height, so the bound takes the larger of the
    // two.
    EXPECT_LE(text->heightForWidth(300), 2 * std::max(metrics.height(), metrics.lineSpacing()));
    layout->addWidget(text);
    // The stretch takes the spare height, leaving the label the height it asks for, which is
    // compared below.
    layout->addStretch();
    window.show();
    QCoreApplication::processEvents();
    const int width = text->contentsRect().width();
    // Makes sure the laid-out width differs from the 300 asked about earlier, so a cut made for
    // that width would show.
    ASSERT_GT(width, 300);
    EXPECT_EQ(text->text(), limitToLines(words, font, width, 2, TextOverflow::ellipsis, true));
    EXPECT_TRUE(text->text().endsWith(QChar(u'\u2026')));
    EXPECT_EQ(text->height(), text->heightForWidth(text->width()));

    window.resize(300, 300);
    QCoreApplication::processEvents();
    // The expected text is computed from the full source again, so cutting the already shortened
    // text a second time would not do.
    EXPECT_EQ(text->text(), limitToLines(words, font, text->contentsRect().width(), 2, TextOverflow::ellipsis, true));
}

TEST_F(FinancialTextTest, ChartTranslationsUnderTheLocaleKey)
{
    const auto english = financialChartTranslations();
    ASSERT_EQ(english.size(), 1);
    // Labels are compared by position, so their order matters as well as their wording.
    const ChartLabels expected{QStringLiteral("Time"),  QStringLiteral("Open"),   QStringLiteral("High"),
                               QStringLiteral("Low"),   QStringLiteral("Close"),  QStringLiteral("Change"),
                               QStringLiteral("Change %"), QStringLiteral("Turnover")};
    EXPECT_EQ(english.value(QStringLiteral("en_US")), expected);

    use("zh", "CN");
    const auto chinese = financialChartTranslations(AppLocale(QStringLiteral("zh")));
    // The key follows the locale passed in, not the current zh_CN: with no country given, "null"
    // takes its place.
    ASSERT_TRUE(chinese.contains(QStringLiteral("zh_null")));
    EXPECT_EQ(chinese.value(QStringLiteral("zh_null"))[0], QStringLiteral("时间"));
}

} // namespace
} // namespace tavrin
