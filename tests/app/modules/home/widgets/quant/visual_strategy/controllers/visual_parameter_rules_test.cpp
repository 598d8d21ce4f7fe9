/*
 * Checks the text side of the visual editor: searching the node library, turning typed text into
 * stored parameter values, and printing those values on node cards. The type of the stored value
 * drives both editing and printing, so a decimal has to remain a decimal through an edit. Most
 * tests are tables of input and expected result. The last one switches the locale and compares
 * card texts in three languages.
 */
#include "app/localization/translation_locale.h"
#include "app/modules/home/widgets/quant/visual_strategy/controllers/visual_node_library.h"
#include "app/modules/home/widgets/quant/visual_strategy/controllers/visual_parameter_rules.h"

#include <gtest/gtest.h>

namespace tavrin {
namespace {

using R = VisualParameterRules;

// The query is trimmed and compared without regard to case. A match on a group's name, such as
// "logic", keeps all its nodes, while a match on a node, such as "RSI", keeps that node alone.
// Groups without a match are left out, so an unknown word gives an empty list.
TEST(VisualNodeLibrary, SearchKeepsMatchingGroupsWithTheirWholeCounts)
{
    using K = VisualNodeKind;
    struct Case {
        const char *query;
        QList<std::pair<const char *, QList<VisualNodeKind>>> groups;
    };
    const QList<VisualNodeKind> indicators{K::ema, K::sma, K::rsi, K::macd, K::boll};
    const Case cases[] = {
        {"", {{"指标", indicators}, {"数据源", {K::bars}}, {"逻辑与风控", {K::condition, K::risk}},
              {"交易执行", {K::signal, K::order}}}},
        {"indicators", {{"指标", indicators}}},
        {"  RSI ", {{"指标", {K::rsi}}}},
        {"logic", {{"逻辑与风控", {K::condition, K::risk}}}},
        {"ema", {{"指标", {K::ema}}}},
        {"指数", {{"指标", {K::ema}}}},
        {"布林", {{"指标", {K::boll}}}},
        {"execution", {{"交易执行", {K::signal, K::order}}}},
        {"ohlcv", {{"数据源", {K::bars}}}},
        {"no such node", {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.query);
        const QList<VisualLibraryGroup> shown = visualLibraryGroups(QString::fromUtf8(c.query));
        // Has to stop the test on a mismatch, because the loop below indexes both lists with the
        // same counter.
        ASSERT_EQ(shown.size(), c.groups.size());
        for (qsizetype i = 0; i < shown.size(); ++i) {
            EXPECT_EQ(shown[i].title, QString::fromUtf8(c.groups[i].first));
            EXPECT_EQ(shown[i].matching, c.groups[i].second);
        }
    }
    // The header counts the whole group, not the matches.
    EXPECT_EQ(visualLibraryGroups(QStringLiteral("rsi")).first().size, 5);
}

// The current value selects how the text is read, and the key adds its own range. An empty result
// means the text was refused and the old value should stay.
TEST(VisualParameterRules, CommitsRefuseAndAcceptByTheValuesType)
{
    const JsonValue whole = 20;
    const JsonValue decimal = JsonNumber::fromDouble(1.5);
    const JsonValue text = QStringLiteral("");
    struct Case {
        const char *key;
        JsonValue current;
        const char *typed;
        std::optional<JsonValue> stored;
    };
    // The edges of the ranges: period refuses 0, stopLoss accepts 0 but not -1, and threshold
    // accepts 100 but not 101. The twenty-digit period does not fit in 64 bits, so it is refused
    // rather than wrapped. "inf" and "nan" are texts that number parsers can accept as doubles,
    // hence their own rows.
    const Case cases[] = {
        {"period", whole, "0", std::nullopt},
        {"period", whole, "2.5", std::nullopt},
        {"period", whole, "-3", std::nullopt},
        {"period", whole, "abc", std::nullopt},
        {"period", whole, "", std::nullopt},
        {"period", whole, " 15 ", JsonValue(15)},
        {"period", whole, "99999999999999999999", std::nullopt},
        {"threshold", JsonValue(30), "101", std::nullopt},
        {"threshold", JsonValue(30), "100", JsonValue(100)},
        {"stopLoss", decimal, "-1", std::nullopt},
        {"stopLoss", decimal, "0", JsonValue(JsonNumber::fromDouble(0))},
        {"stopLoss", decimal, "inf", std::nullopt},
        {"stopLoss", decimal, "nan", std::nullopt},
        {"deviation", JsonValue(JsonNumber::fromDouble(2.0)), "3", JsonValue(JsonNumber::fromDouble(3.0))},
        {"slippage", JsonValue(JsonNumber::fromDouble(0.1)), "abc", std::nullopt},
        {"symbol", text, "   ", std::nullopt},
        {"symbol", text, " BTCUSDT ", JsonValue(QStringLiteral("BTCUSDT"))},
        // A key of another tool: edited by its value's type.
        {"lookback", JsonValue(5), "6", JsonValue(6)},
        {"note", JsonValue(QStringLiteral("a")), "b", JsonValue(QStringLiteral("b"))},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.key) + " <- " + c.typed);
        const std::optional<JsonValue> stored = R::commit(QString::fromLatin1(c.key), c.current, QString::fromUtf8(c.typed));
        // Both sides have to agree on being present before the values are read; otherwise the
        // expected one could be dereferenced while empty.
        ASSERT_EQ(stored.has_value(), c.stored.has_value());
        if (stored) {
            EXPECT_EQ(*stored, *c.stored);
            // The kind of number is checked apart from its value, because the next edit of the
            // parameter goes by the kind stored here.
            EXPECT_EQ(stored->isInteger(), c.stored->isInteger());
        }
    }
    // 3 for a decimal stays a decimal.
    const std::optional<JsonValue> three = R::commit(QStringLiteral("deviation"), JsonValue(JsonNumber::fromDouble(2.0)), QStringLiteral("3"));
    ASSERT_TRUE(three);
    // Printed as "3.0" and not "3", which shows that the decimal kind survived typing a whole
    // number.
    EXPECT_EQ(visualParameterText(*three), QStringLiteral("3.0"));
}

TEST(VisualParameterRules, LabelsChoicesAndOutputs)
{
    EXPECT_EQ(R::label(QStringLiteral("period")), QStringLiteral("周期 (Period)"));
    EXPECT_EQ(R::label(QStringLiteral("slippage")), QStringLiteral("滑点 (%)"));
    // A key without a label of its own is shown as it is, so parameters of other tools still get a
    // caption.
    EXPECT_EQ(R::label(QStringLiteral("lookback")), QStringLiteral("lookback"));
    EXPECT_EQ(R::choices(QStringLiteral("timeframe")).size(), 7);
    // An empty list of choices marks a parameter that is typed freely.
    EXPECT_TRUE(R::choices(QStringLiteral("period")).isEmpty());
    const QStringList frames = R::choices(QStringLiteral("timeframe"));
    EXPECT_EQ(R::shownChoice(JsonValue(QStringLiteral("4h")), frames), QStringLiteral("4h"));
    // A stored value that is not among the choices shows as "1m", whether it is another string,
    // such as "2h", or not a string at all, such as 7. This concerns what is displayed; the stored
    // value is passed in and not changed.
    EXPECT_EQ(R::shownChoice(JsonValue(QStringLiteral("2h")), frames), QStringLiteral("1m"));
    EXPECT_EQ(R::shownChoice(JsonValue(7), frames), QStringLiteral("1m"));
    QStringList outputs;
    for (const R::Output &output : R::rsiOutputs())
        outputs << output.parameter;
    EXPECT_EQ(outputs, QStringList({QStringLiteral("RSI"), QStringLiteral("Overbought"), QStringLiteral("Oversold")}));
    // Text is the kind for a boolean too, not just for strings, so it gets no number rules.
    EXPECT_EQ(R::fieldKind(JsonValue(true)), R::FieldKind::text);
    EXPECT_EQ(R::fieldKind(JsonValue(3)), R::FieldKind::whole);
    EXPECT_EQ(R::fieldKind(JsonValue(JsonNumber::fromDouble(0.5))), R::FieldKind::decimal);
}

TEST(VisualNodeLook, SummariesPrintValuesAsStored)
{
    VisualStrategyNode boll{QStringLiteral("boll"), VisualNodeKind::boll, {}, VisualStrategyNode::defaults(VisualNodeKind::boll)};
    const QStringList lines = visualNodeSummary(boll);
    ASSERT_EQ(lines.size(), 2);
    // Checks just the ending, because the label before the colon depends on the locale in force,
    // which this test does not set.
    EXPECT_TRUE(lines[0].endsWith(QStringLiteral(": 20")));
    EXPECT_EQ(lines[1], QStringLiteral("σ: 2.0"));
    VisualStrategyNode macd{QStringLiteral("m"), VisualNodeKind::macd, {}, VisualStrategyNode::defaults(VisualNodeKind::macd)};
    // All three periods share one line without a label, so the order of the numbers carries the
    // meaning.
    EXPECT_EQ(visualNodeSummary(macd), QStringList({QStringLiteral("12 / 26 / 9")}));
    VisualStrategyNode risk{QStringLiteral("r"), VisualNodeKind::risk, {}, VisualStrategyNode::defaults(VisualNodeKind::risk)};
    EXPECT_TRUE(visualNodeSummary(risk)[0].endsWith(QStringLiteral(": 1.5%")));
    EXPECT_EQ(visualParameterText(JsonValue()), QStringLiteral("null"));
}

// "周期" is the bars' timeframe and, on indicator cards, their period: in
// Chinese both read "周期", in other languages they read apart.
TEST(VisualNodeLook, AnIndicatorsPeriodAndTheBarsTimeframeReadApart)
{
    const AppLocale previous = TranslationLocale::current().value_or(TranslationLocale::fallback());
    // The node is built and summarised at each call, so the text is read in the locale applied
    // just before. value(0) gives an empty string if there are no lines, which fails the
    // comparison instead of reading past the end.
    const auto first = [](VisualNodeKind kind) {
        return visualNodeSummary({QStringLiteral("n"), kind, {}, VisualStrategyNode::defaults(kind)}).value(0);
    };
    struct Case {
        const char *language, *country;
        QString bars, rsi, boll;
    };
    const Case cases[] = {
        {"zh", "CN", QStringLiteral("周期: 15m"), QStringLiteral("周期: 14"), QStringLiteral("周期: 20")},
        {"en", "US", QStringLiteral("Timeframe: 15m"), QStringLiteral("Period: 14"), QStringLiteral("Period: 20")},
        {"ja", "JP", QStringLiteral("周期: 15m"), QStringLiteral("期間: 14"), QStringLiteral("期間: 20")},
    };
    // The loop uses EXPECT rather than ASSERT: a failed ASSERT would leave the test before the
    // earlier locale is put back below.
    for (const Case &c : cases) {
        TranslationLocale::apply(AppLocale(QString::fromLatin1(c.language), QString::fromLatin1(c.country)));
        EXPECT_EQ(first(VisualNodeKind::bars), c.bars) << c.language;
        EXPECT_EQ(first(VisualNodeKind::rsi), c.rsi) << c.language;
        EXPECT_EQ(first(VisualNodeKind::boll), c.boll) << c.language;
    }
    TranslationLocale::apply(previous);
}

} // namespace
} // namespace tavrin
