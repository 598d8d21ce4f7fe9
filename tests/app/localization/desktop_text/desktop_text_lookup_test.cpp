#include "app/localization/desktop_text/desktop_text_lookup.h"
#include "app/localization/desktop_text/full_desktop_i18n.h"

#include <gtest/gtest.h>

namespace tavrin {
namespace {

using namespace Qt::StringLiterals;

struct Case {
    const char *text;
    const char *lang;
    const char *expected;
};

TextEntry entry(std::initializer_list<std::pair<const char *, const char *>> texts)
{
    TextEntry result;
    for (const auto &[lang, text] : texts)
        result.insert(QString::fromLatin1(lang), QString::fromUtf8(text));
    return result;
}

void expectTranslations(const DesktopTextLookup &lookup, std::initializer_list<Case> cases)
{
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.lang) + ": " + c.text);
        EXPECT_EQ(lookup.translate(QString::fromUtf8(c.text), QString::fromLatin1(c.lang)),
                  QString::fromUtf8(c.expected));
    }
}

// The lookup over the application's own catalogue.
TEST(DesktopTextLookupTest, SourceAndEnglishTexts)
{
    expectTranslations(desktopTextLookup(), {
        {"清空", "en", "Clear"},
        {"清空", "zh", "清空"},
        {"清空", "fr", "Clear"},
        {"Clear", "ja", "消去"},
        {"clear", "ko", "지우기"},
        {"CLEAR", "ar", "مسح"},
        {"MOVING AVERAGE", "en", "Moving Average"},
        {"Moving Average", "zh", "移动平均线"},
        {"Done", "zh", "完成"},
        {"深度数量", "zh", "数量"},
        {"深度数量", "en", "Quantity"},
        {"SWIFT / IBAN", "zh", "SWIFT / IBAN"},
        {"账户编号  ", "en", "Account No.  "},
        {"账户编号", "en", "Account No."},
        {" 且 ", "ja", " かつ "},
        {"@count 位成员", "ko", "멤버 @count명"},
    });
}

TEST(DesktopTextLookupTest, PrefixesAndSurroundingWhiteSpace)
{
    expectTranslations(desktopTextLookup(), {
        {"FormatException: Bad state: 清空", "ko", "FormatException: Bad state: 지우기"},
        {"Bad state: FormatException: 清空", "en", "Bad state: FormatException: Clear"},
        {"  清空  ", "en", "  Clear  "},
        {"\t清空\n", "th", "\tล้าง\n"},
        // Only exact source texts are trimmed; no template applies either.
        {"  Clear", "ja", "  Clear"},
    });
}

TEST(DesktopTextLookupTest, DataTextsStayUnchanged)
{
    expectTranslations(desktopTextLookup(), {
        {"12:30:05", "ja", "12:30:05"},
        {"-3.5%", "ko", "-3.5%"},
        {"   ", "en", "   "},
        {"", "ar", ""},
        {"未知文本", "zh", "未知文本"},
        {"未知文本", "en", "未知文本"},
        {"Orders", "zh", "Orders"},
        {"BTCUSDT", "ja", "BTCUSDT"},
    });
}

TEST(DesktopTextLookupTest, FilledTemplates)
{
    expectTranslations(desktopTextLookup(), {
        // The capture of this template is translated too, from either form.
        {"本次回测：回测运行", "ja", "今回のテスト：バックテスト実行"},
        {"This backtest: Backtest Execution", "ja", "今回のテスト：バックテスト実行"},
        {"本次回测：回测运行", "zh", "本次回测：回测运行"},
        {"This backtest: Backtest Execution", "zh", "本次回测：回测运行"},
        // Other captures are inserted unchanged.
        {"2024-01-02  至  2024-03-04", "en", "2024-01-02 to 2024-03-04"},
        {"12 to 34", "ja", "12 ～ 34"},
        {"12 to 34", "zh", "12  至  34"},
        {"3秒", "en", "3s"},
        {"-1.5s", "zh", "-1.5秒"},
        {"+20s", "ko", "+20초"},
        // Captures 1 and 2 are translated, 0 is not.
        {"日线 · 日线 · 清空 · 收盘确认（不代表成交）", "en", "日线 · Daily · Clear · Close confirmed (not a fill)"},
        {"A：请为 B / C 选择日线数据集", "ja", "A：B / C の日足データセットを選択してください"},
        // A refusal that names a dataset's role reads whole in the language.
        {"Bad state: 请选择主决策时钟的训练数据集", "en", "Bad state: Select the training dataset of the main decision clock"},
        {"请选择主决策时钟的验证数据集", "en", "Select the validation dataset of the main decision clock"},
        {"请选择主决策时钟的回测数据集", "ja", "メイン判断クロックのバックテストデータセットを選択してください"},
        {"K线数据：请为 ETHUSDT / 15m 选择验证数据集", "en", "K线数据: select the validation dataset for ETHUSDT / 15m"},
        {"K线数据：请为 ETHUSDT / 15m 选择训练数据集", "ko", "K线数据: ETHUSDT / 15m의 학습 데이터셋을 선택하세요"},
        // The longer template wins over its shorter prefix.
        {"This backtest failed: x. No market result was produced; select a history record manually.", "ko",
         "현재 백테스트 실패: x. 이번 시세 결과가 생성되지 않았습니다. 기록은 직접 선택하세요."},
        {"This backtest failed: x", "ko", "현재 백테스트 실패: x"},
    });
}

// A small catalogue for the rules the application's own texts do not show.
TEST(DesktopTextLookupTest, AmbiguousEnglishTextsAreLeftOut)
{
    TextCatalog catalog;
    catalog.set(QStringLiteral("甲"), entry({{"en", "Alpha"}, {"ja", "A1"}}));
    catalog.set(QStringLiteral("乙"), entry({{"en", "alpha"}, {"ja", "A2"}}));
    catalog.set(QStringLiteral("丙"), entry({{"en", "Beta"}, {"ja", "B"}}));
    catalog.set(QStringLiteral("丁"), entry({{"en", "Beta"}, {"ja", "B"}}));
    catalog.set(QStringLiteral("戊"), entry({{"en", "ALPHA"}, {"ja", "A1"}})); // ambiguous for good
    const DesktopTextLookup lookup(catalog);
    expectTranslations(lookup, {
        {"Alpha", "ja", "Alpha"},
        {"甲", "ja", "A1"},
        // Entries that agree: the later source text wins.
        {"beta", "zh", "丁"},
    });
}

TEST(DesktopTextLookupTest, TemplatePrecedenceAndUnknownPlaceholders)
{
    TextCatalog catalog;
    catalog.set(QStringLiteral("{0}和{1}"), entry({{"en", "{0} and {1}"}, {"ja", "{1}と{0}"}}));
    catalog.set(QStringLiteral("{0}和{1}和{2}"), entry({{"en", "{0} and {1} and {2}"}, {"ja", "{2}/{1}/{0}"}}));
    catalog.set(QStringLiteral("名称：{0}"), entry({{"en", "Name: {0} ({5})"}, {"ja", "名前：{0}{9}"}}));
    const DesktopTextLookup lookup(catalog);
    expectTranslations(lookup, {
        // Reordered placeholders; earlier placeholders take the shortest text.
        {"a and b and c", "ja", "c/b/a"},
        {"x and y", "ja", "yとx"},
        {"x和y和z和w", "ja", "z和w/y/x"},
        // A placeholder that the matched pattern lacks stays as written.
        {"名称：A", "ja", "名前：A{9}"},
        {"名称：A", "en", "Name: A ({5})"},
        {"名称：A\nB", "ja", "名前：A\nB{9}"},
    });
}

// A template applies exactly when its texts around the placeholders lie
// in the text in order, the first at the start and the last at the end:
// texts that hold every piece but out of order, or with the first and last
// overlapping, stay as they are.
TEST(DesktopTextLookupTest, TemplatesApplyOnlyWhereTheirPiecesLieInOrder)
{
    TextCatalog catalog;
    catalog.set(QStringLiteral("前{0}后"), entry({{"en", "before {0} after"}}));
    catalog.set(QStringLiteral("ab{0}ba"), entry({{"en", "<{0}>"}}));
    catalog.set(QStringLiteral("{0}→{1}"), entry({{"en", "{0} to {1}"}}));
    catalog.set(QStringLiteral("{0}{1}末"), entry({{"en", "{1}|{0}"}}));
    catalog.set(QStringLiteral("甲{0}乙{1}丙"), entry({{"en", "A{0}B{1}C"}}));
    const DesktopTextLookup lookup(catalog);
    expectTranslations(lookup, {
        {"前x后", "en", "before x after"},
        {"前后", "en", "before  after"},
        {"后x前", "en", "后x前"},
        {"前x后y", "en", "前x后y"},
        {"abxba", "en", "<x>"},
        {"abba", "en", "<>"},
        {"aba", "en", "aba"},
        {"x→y→z", "en", "x to y→z"},
        {"x→", "en", "x to "},
        {"ab末", "en", "ab|"},
        {"甲x乙y丙", "en", "AxByC"},
        {"甲乙丙", "en", "ABC"},
        {"甲x丙y乙", "en", "甲x丙y乙"},
        {"甲乙", "en", "甲乙"},
        {"甲丙乙丙", "en", "A丙BC"},
    });
}

// Engine texts fill a composed line as they are, even when they hold a
// placeholder of their own; a placeholder without a value stays.
TEST(DesktopTemplateTest, FillsEachPlaceholderOnceInOnePass)
{
    struct Case {
        const char16_t *translated;
        QStringList values;
        const char16_t *filled;
    };
    const Case cases[] = {
        {u"By {0}, {1}; the engine selects by {2} / {3}.", {u"Total Return"_s, u"descending"_s, u"{3}"_s, u"null"_s},
         u"By Total Return, descending; the engine selects by {3} / null."},
        {u"{1} before {0}", {u"a"_s, u"b"_s}, u"b before a"},
        {u"{0} and {2}", {u"x"_s}, u"x and {2}"},
        {u"no placeholder {", {u"x"_s}, u"no placeholder {"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(fillDesktopTemplate(QString::fromUtf16(c.translated), c.values), QString::fromUtf16(c.filled))
            << QString::fromUtf16(c.translated).toStdString();
}

} // namespace
} // namespace tavrin
