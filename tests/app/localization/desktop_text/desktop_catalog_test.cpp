/*
 * Checks how the desktop text catalogue is put together and what the finished one contains. Small
 * made-up tables first show the two building steps: financial tables replace whole entries, while
 * the full catalogue merges entries language by language. The remaining tests read the
 * application's own catalogue, looking for missing languages, lost placeholders and the exact
 * wording of chosen rows. Key order is compared as well as content, because the catalogue keeps
 * the order in which sources first appear.
 */
#include "app/localization/desktop_text/full_desktop_financial_translations.h"
#include "app/localization/desktop_text/full_desktop_i18n.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

namespace tavrin {
namespace {

using Texts = std::initializer_list<std::pair<const char *, const char *>>;

// Language codes are plain ASCII, while the texts need UTF-8 decoding.
TextEntry entry(Texts texts)
{
    TextEntry result;
    for (const auto &[lang, text] : texts)
        result.insert(QString::fromLatin1(lang), QString::fromUtf8(text));
    return result;
}

// Rows are set in the order written, which the comparisons of keys() rely on.
TextCatalog table(std::initializer_list<std::pair<const char *, Texts>> rows)
{
    TextCatalog catalog;
    for (const auto &[source, texts] : rows)
        catalog.set(QString::fromUtf8(source), entry(texts));
    return catalog;
}

QStringList sources(std::initializer_list<const char *> texts)
{
    QStringList list;
    for (const char *text : texts)
        list.append(QString::fromUtf8(text));
    return list;
}

// Tables shaped like the real ones, small enough to show every rule.
DesktopCatalogTables fixture()
{
    // The overlaps are deliberate. "清空" and "产品" each occur in a base table and again in a
    // financial table, "均线" in two tables and "回测" in two others, so each test can tell which
    // table won.
    DesktopCatalogTables tables;
    tables.financialStart = table({{"清空", {{"en", "Clear"}, {"ja", "消去"}}}, {"停", {{"en", "Stop"}}}});
    tables.financialEntries = table({{"产品", {{"en", "Product"}, {"ja", "商品"}}}});
    tables.financialTables = {
        // Replaces a start entry whole: its "ja" is gone.
        table({{"清空", {{"en", "Clear all"}, {"ko", "지우기"}}}, {"新", {{"en", "New"}}}}),
        table({{"产品", {{"en", "Instrument"}}}}),
    };
    tables.indicators = table({{"均线", {{"en", "MA"}, {"ja", "移動平均"}, {"zh", "均线图"}}}});
    tables.compositionEditor = table({{"回测", {{"en", "Backtest"}}}, {"均线", {{"en", "Moving Average"}}}});
    tables.workspace = table({{"Search", {{"zh", "搜索"}, {"ja", "検索"}}}});
    tables.replayEvents = table({{"回测", {{"en", "Backtest run"}}}, {"事件", {{"en", "Event"}}}});
    return tables;
}

TEST(DesktopCatalogTest, FinancialTablesReplaceWholeEntriesInPlace)
{
    const TextCatalog financial = buildFinancialTranslations(fixture());
    // Replaced entries keep their old place: "清空" stays first although a later table rewrote it.
    // Only "新", which no earlier table had, goes to the end.
    EXPECT_EQ(financial.keys(), sources({"清空", "停", "产品", "新"}));
    EXPECT_EQ(*financial.find(QStringLiteral("清空")), entry({{"en", "Clear all"}, {"ko", "지우기"}}));
    // The Japanese text of the base entry is gone, because the replacing entry has English only.
    EXPECT_EQ(*financial.find(QStringLiteral("产品")), entry({{"en", "Instrument"}}));
}

TEST(DesktopCatalogTest, CatalogueMergesLanguagesLaterTablesWinning)
{
    DesktopCatalogTables tables = fixture();
    TextCatalog financial = buildFinancialTranslations(tables);
    // These two sources also occur in other tables of the fixture, which shows where the financial
    // table stands in the merge order.
    financial.set(QStringLiteral("回测"), entry({{"ja", "バックテスト"}, {"ko", "백테스트"}}));
    financial.set(QStringLiteral("Search"), entry({{"en", "Search"}, {"ja", "探す"}}));
    const TextCatalog catalog = buildDesktopCatalog(tables, financial);
    // The order follows the tables: indicators, composition editor, workspace, financial, replay
    // events. "回测" and "Search" keep the places they got before the financial table, and only "事件"
    // is new at the end.
    EXPECT_EQ(catalog.keys(), sources({"均线", "回测", "Search", "清空", "停", "产品", "新", "事件"}));
    EXPECT_EQ(*catalog.find(QStringLiteral("均线")), entry({{"en", "Moving Average"}, {"ja", "移動平均"}, {"zh", "均线图"}}));
    // Three tables contribute. The composition editor's "Backtest" gives way to "Backtest run"
    // from the replay events, and the financial table adds Japanese and Korean.
    EXPECT_EQ(*catalog.find(QStringLiteral("回测")),
              entry({{"en", "Backtest run"}, {"ja", "バックテスト"}, {"ko", "백테스트"}}));
    // The financial "探す" beats the workspace's "検索", English is added, and the Chinese text
    // survives because no later table has one.
    EXPECT_EQ(*catalog.find(QStringLiteral("Search")), entry({{"zh", "搜索"}, {"ja", "探す"}, {"en", "Search"}}));
}

// The application's own catalogue.
TEST(DesktopCatalogTest, EveryEntryHasTheSixLanguages)
{
    const TextCatalog &catalog = desktopTranslationCatalog();
    // An empty catalogue would let the loops below pass without checking anything.
    ASSERT_FALSE(catalog.isEmpty());
    const QStringList languages{QStringLiteral("en"), QStringLiteral("ja"), QStringLiteral("ko"),
                                QStringLiteral("ar"), QStringLiteral("vi"), QStringLiteral("th")};
    for (const QString &source : catalog.keys()) {
        const TextEntry &texts = *catalog.find(source);
        for (const QString &lang : languages)
            EXPECT_FALSE(texts.value(lang).isEmpty()) << source.toStdString() << " lacks " << lang.toStdString();
        for (auto it = texts.cbegin(); it != texts.cend(); ++it) {
            // Chinese is allowed but not required; a code outside these seven, such as a mistyped
            // one, fails.
            EXPECT_TRUE(languages.contains(it.key()) || it.key() == u"zh")
                << source.toStdString() << " has " << it.key().toStdString();
        }
    }
}

TEST(DesktopCatalogTest, PlaceholdersOfTemplatesSurviveInEveryLanguage)
{
    // Matches numbered placeholders such as {0} and {12}, not named ones.
    static const QRegularExpression placeholder(QStringLiteral(R"(\{\d+\})"));
    const TextCatalog &catalog = desktopTranslationCatalog();
    for (const QString &source : catalog.keys()) {
        QStringList expected;
        for (auto it = placeholder.globalMatch(source); it.hasNext();)
            expected.append(it.next().captured(0));
        // Sorting allows a translation to reorder its placeholders, while a lost, added or
        // repeated one still fails. "{0}  至  {1}" gives {0} and {1}, and a text with {1} before
        // {0} gives the same sorted list.
        expected.sort();
        const TextEntry &texts = *catalog.find(source);
        for (auto entry = texts.cbegin(); entry != texts.cend(); ++entry) {
            QStringList found;
            for (auto it = placeholder.globalMatch(entry.value()); it.hasNext();)
                found.append(it.next().captured(0));
            found.sort();
            EXPECT_EQ(found, expected) << source.toStdString() << " in " << entry.key().toStdString();
        }
    }
}

TEST(DesktopCatalogTest, TellingRows)
{
    const TextCatalog &catalog = desktopTranslationCatalog();
    const struct {
        const char *source;
        // Only the languages named in a row are compared; a row need not list all of them.
        Texts texts;
    } rows[] = {
        {"清空", {{"en", "Clear"}, {"ja", "消去"}, {"ko", "지우기"}, {"ar", "مسح"}, {"vi", "Xóa"}, {"th", "ล้าง"}}},
        {"适用产品", {{"en", "Product Scope"}, {"ja", "対象商品"}, {"ko", "적용 상품"}}},
        {"回测运行", {{"en", "Backtest Execution"}, {"ja", "バックテスト実行"}, {"ko", "백테스트 실행"}}},
        {"Moving Average", {{"en", "Moving Average"}, {"ja", "移動平均線"}, {"ko", "이동평균선"}, {"zh", "移动平均线"}}},
        {"Parameters", {{"en", "Parameters"}, {"ja", "パラメーター"}, {"ko", "매개변수"}, {"zh", "参数"}}},
        {"完成", {{"en", "Done"}, {"ja", "完了"}, {"ko", "완료"}}},
        {"{0}秒", {{"en", "{0}s"}, {"ja", "{0}秒"}, {"ko", "{0}초"}}},
        {"本次回测：{0}", {{"en", "This backtest: {0}"}, {"ja", "今回のテスト：{0}"}, {"ko", "현재 백테스트: {0}"}}},
        {"{0}  至  {1}", {{"en", "{0} to {1}"}, {"ja", "{0} ～ {1}"}, {"ko", "{0} ~ {1}"}}},
        {" 且 ", {{"en", " AND "}, {"ja", " かつ "}, {"ko", " 및 "}}},
        {"Search", {{"en", "Search"}, {"zh", "搜索"}}},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.source);
        const TextEntry *texts = catalog.find(QString::fromUtf8(row.source));
        // Stops the test when the source is missing, because the pointer is dereferenced next.
        ASSERT_TRUE(texts);
        for (const auto &[lang, text] : row.texts)
            EXPECT_EQ(texts->value(QString::fromLatin1(lang)), QString::fromUtf8(text)) << lang;
    }
    // Chinese texts are the source texts themselves unless their display differs.
    EXPECT_FALSE(catalog.find(QStringLiteral("清空"))->contains(QStringLiteral("zh")));
    // Here the displayed Chinese is shorter than the source text, so the entry needs its own "zh".
    EXPECT_EQ(catalog.find(QStringLiteral("深度数量"))->value(QStringLiteral("zh")), QStringLiteral("数量"));
    // A source written in Latin letters may lack "zh" as well.
    EXPECT_FALSE(catalog.find(QStringLiteral("SWIFT / IBAN"))->contains(QStringLiteral("zh")));
    // Trailing blanks belong to the source text.
    ASSERT_TRUE(catalog.find(QStringLiteral("账户编号  ")) && catalog.find(QStringLiteral("账户编号")));
    // With and without the two blanks these are separate entries whose English texts differ, so
    // sources must not be trimmed when they are stored.
    EXPECT_NE(catalog.find(QStringLiteral("账户编号  "))->value(QStringLiteral("en")),
              catalog.find(QStringLiteral("账户编号"))->value(QStringLiteral("en")));
}

} // namespace
} // namespace tavrin
