/*
 * Checks what is done with the trials of an optimisation: ranking them, showing them as table rows
 * and picker labels, translating their parameter labels, and preparing the winner's parameters for
 * a strategy. Trials and reports are built from JSON texts, while the strategy is restored from a
 * stored example graph. The last two tests compare that strategy with a report, by digest, project
 * and revision for a match and by parameter for the table. Values are shown without needless
 * zeros, and gaps show a dash.
 */
#include "app/localization/desktop_text/full_desktop_i18n.h"
#include "app/modules/home/workbench/strategy/document/strategy_composition.h"
#include "app/quant/persistence/quant_encoding.h"
#include "app/quant/ziv/results/controllers/result_ranking.h"
#include "app/modules/home/workbench/strategy/strategy_test_support.h"
#include "app/quant/ziv/results/controllers/result_report_fixture.h"

#include <gtest/gtest.h>

namespace tavrin {
namespace {

using namespace Qt::StringLiterals;
using test::jsonObject;

// Keeps the order of the JSON array, so a changed order in the result is the work of the ranking.
std::vector<ZivResultTrial> trialsOf(const char *rows)
{
    std::vector<ZivResultTrial> out;
    for (const JsonValue &row : Json::parse(QByteArrayView(rows)).asArray())
        out.emplace_back(row.asObject());
    return out;
}

// The ids alone are enough to compare an order, and a failed check then prints a short list.
QStringList idsOf(const std::vector<ZivResultTrial> &trials)
{
    QStringList out;
    for (const ZivResultTrial &trial : trials)
        out.append(trial.trial());
    return out;
}

TEST(ResultRankingTest, OrderByMetricAbsentLastTiesByNumber)
{
    struct Case {
        const char *trials;
        OptimizationMetric metric;
        QStringList order;
    };
    // A higher return ranks first, but a lower drawdown does: 0.02 comes before 0.05. A metric
    // that is missing, or is no number such as "x", puts its trial last. The number 1 and the text
    // "1" tie. Among ties the id of 21 digits is beyond a 64-bit integer and must still follow 10,
    // and an id that is no number comes after the numeric ones.
    const Case cases[] = {
        {R"([{"trial": "1", "metrics": {"total_return": "0.10"}}, {"trial": "2", "metrics": {}},
             {"trial": "3", "metrics": {"total_return": "0.25"}}])",
         OptimizationMetric::totalReturn, {u"3"_s, u"1"_s, u"2"_s}},
        {R"([{"trial": "1", "metrics": {"max_drawdown_ratio": "0.05"}}, {"trial": "2", "metrics": {"max_drawdown_ratio": "0.02"}},
             {"trial": "3", "metrics": {"max_drawdown_ratio": "x"}}])",
         OptimizationMetric::maxDrawdown, {u"2"_s, u"1"_s, u"3"_s}},
        // Ties go by the id's number, not its text.
        {R"([{"trial": "10", "metrics": {"total_return": 1}}, {"trial": "9", "metrics": {"total_return": "1"}},
             {"trial": "100000000000000000000", "metrics": {"total_return": 1}}, {"trial": "x", "metrics": {"total_return": 1}}])",
         OptimizationMetric::totalReturn, {u"9"_s, u"10"_s, u"100000000000000000000"_s, u"x"_s}},
        // Every metric but the drawdown ranks by the total return.
        {R"([{"trial": "1", "metrics": {"total_return": "0.1", "max_drawdown_ratio": "0.9"}},
             {"trial": "2", "metrics": {"total_return": "0.2", "max_drawdown_ratio": "0.1"}}])",
         OptimizationMetric::sharpeRatio, {u"2"_s, u"1"_s}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(idsOf(resultRankedTrials(trialsOf(c.trials), c.metric)), c.order) << c.trials;
}

TEST(ResultRankingTest, RowsAndPickerLabels)
{
    // Trial 2 has the winner's parameters and the higher return, yet stands second in the report,
    // so both the star and the sorting can be seen. Only fast has a label in the request; slow has
    // none and must fall back to its id.
    const ZivResultReport report = test::resultReport(
        R"({"optimization": {"objective": "total_return", "direction": "maximize",
            "winner_parameters": {"fast": "5", "slow": "20.0"},
            "trials": [{"trial": "1", "parameters": {"fast": "3", "slow": "20.0"}, "metrics": {"total_return": "0.01", "final_equity": "10100"}},
                       {"trial": "2", "parameters": {"fast": "5", "slow": "20.0"}, "metrics": {"total_return": "0.1234", "max_drawdown_ratio": "0.02"}}]}})",
        R"({"desk_strategy": {"parameters": [{"id": "fast", "label": "Fast EMA", "value": "3"}, {"id": "slow", "value": "20"}]}})");
    const ResultTableRows rows = resultRankingRows(report, OptimizationMetric::totalReturn);
    EXPECT_EQ(rows.rowIds, (QStringList{u"2"_s, u"1"_s}));
    // The cells are the trial, its parameters, the return, the drawdown and the final equity. The
    // return 0.1234 becomes 12.34%, the value 20.0 is shortened to 20, and the missing equity is a
    // dash.
    EXPECT_EQ(rows.cells(0), (QStringList{u"#2 ★"_s, u"Fast EMA=5\nslow=20"_s, u"12.34%"_s, u"2.00%"_s, u"—"_s}));
    EXPECT_EQ(rows.cells(1), (QStringList{u"#1"_s, u"Fast EMA=3\nslow=20"_s, u"1.00%"_s, u"—"_s, u"10,100.00"_s}));

    const std::vector<ZivResultTrial> trials = report.trials();
    // The report keeps its own order, so trial 2 is at index 1 here although it is row 0 of the
    // ranking. The caller says whether a trial is the winner; the label does not find it out.
    EXPECT_EQ(resultTrialLabel(trials.at(1), true, report.parameterLabels(), u"Winner"_s), u"#2 · Winner · Fast EMA=5 / slow=20"_s);
    EXPECT_EQ(resultTrialLabel(trials.at(0), false, report.parameterLabels(), u"Winner"_s), u"#1 · Fast EMA=3 / slow=20"_s);
    // A partial optimisation has no winner, so no star.
    EXPECT_EQ(resultRankingRows(test::resultReport(
                  R"({"optimization": {"winner_parameters": {"fast": "5"}, "trials": [{"trial": "2", "parameters": {"fast": "5"}}]}})",
                  "{}", "cancelled"), OptimizationMetric::totalReturn).cells(0).at(0),
              u"#2"_s);
}

// A ranking row's and a picker item's parameters read in the interface
// language: the labels are words of the catalogue, the values stay.
TEST(ResultRankingTest, ParameterLabelsReadInTheLanguageAndTheValuesStay)
{
    // The translation is passed in as a function, so the language is fixed here and the test does
    // not depend on the one set for the interface.
    const auto english = [](const QString &text) { return desktopTextForLanguage(text, u"en"_s); };
    // A label is looked up only when an equals sign follows it: the same word alone stays Chinese,
    // and =3 has no label to look up. A word the catalogue lacks stays too. Line breaks, slashes
    // and the leading number with its star are kept as they are, so one function serves both table
    // cells and picker items.
    const struct {
        const char *text;
        const char *expected;
    } cases[] = {
        {"快线周期=3\n慢线周期=12", "Fast Period=3\nSlow Period=12"},
        {"#1 ★ · 快线周期=3 / 慢线周期=12", "#1 ★ · Fast Period=3 / Slow Period=12"},
        {"not_a_word=10", "not_a_word=10"},
        {"快线周期", "快线周期"},
        {"=3", "=3"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(resultParameterLabelsIn(QString::fromUtf8(c.text), english), QString::fromUtf8(c.expected)) << c.text;
}

TEST(ResultRankingTest, SameSemanticBothWaysAndTheApplyChecks)
{
    StrategyComposition composition = StrategyComposition::restore(test::strategyFixture(u"graphs/example.json"_s));
    const JsonObject semantic = composition.semantic();
    // A copy to be changed; semantic itself stays whole, because both digests are compared against
    // it below.
    JsonObject older = semantic;
    JsonObject context = semantic.value(u"context").toObject();
    // The second digest can match only while the draft has the sizing values that may be left out,
    // so a changed fixture should stop the test here.
    ASSERT_EQ(context.value(u"capitalModel"), JsonValue(u"cash"_s));
    context.remove(u"capitalModel");
    context.remove(u"leverage");
    context.remove(u"entryPercent");
    // The context was taken out as a copy, so removing keys from it has no effect on older until
    // it is put back.
    older.insert(u"context"_s, context);
    const JsonObject current{{u"semantic_id"_s, quantDigest(semantic)}};
    const JsonObject before{{u"semantic_id"_s, quantDigest(older)}};
    EXPECT_TRUE(resultSameSemantic(semantic, current));
    // The full draft also matches a digest made without the three sizing keys, so a run recorded
    // without them still counts as the same strategy.
    EXPECT_TRUE(resultSameSemantic(semantic, before));
    EXPECT_FALSE(resultSameSemantic(semantic, JsonObject{{u"semantic_id"_s, u"sha256:other"_s}}));
    // A draft with other sizing keys matches only its own digest.
    JsonObject levered = semantic;
    JsonObject leveredContext = semantic.value(u"context").toObject();
    leveredContext.insert(u"leverage"_s, u"2"_s);
    levered.insert(u"context"_s, leveredContext);
    // With leverage at 2 the keys can't be left out of the comparison, although everything else in
    // the draft is equal to older.
    EXPECT_FALSE(resultSameSemantic(levered, before));

    struct Case {
        const char *projectId;
        JsonValue revision;
        bool matches;
    };
    // The revision matches as a number or as its text. One revision higher fails, and so does
    // another project with the right revision.
    const Case cases[] = {{"project_example", JsonValue(qint64(composition.revision())), true},
                          {"project_example", JsonValue(QString::number(composition.revision())), true},
                          {"project_example", JsonValue(qint64(composition.revision() + 1)), false},
                          {"project_other", JsonValue(qint64(composition.revision())), false}};
    for (const Case &c : cases) {
        // The digest is right in every case, so a refusal can come only from the project or the
        // revision.
        const JsonObject request{{u"project_id"_s, QString::fromLatin1(c.projectId)},
                                 {u"revision"_s, c.revision},
                                 {u"semantic_id"_s, quantDigest(semantic)}};
        // The request alone is filled in; the match must not need a replay, a name or any other
        // part of the report.
        const ZivResultReport report(ZivNativeReplay({}, u"completed"_s, {}), {}, request, {}, {}, {}, {}, {}, {});
        EXPECT_EQ(resultApplyMatches(composition, report), c.matches) << c.projectId;
    }
}

TEST(ResultRankingTest, ParametersMarginAndDialogBody)
{
    StrategyComposition composition = StrategyComposition::restore(test::strategyFixture(u"graphs/example.json"_s));
    const ZivResultReport report = test::resultReport(
        R"({"account": {"margin": {"leverage": "2.50", "entry_percent": "10.0"}},
            "optimization": {"winner_parameters": {"fast_period": "12", "slow_period": "40"},
                             "trials": [{"trial": "1", "parameters": {"fast_period": "12", "slow_period": "40"}}]}})",
        R"({"desk_strategy": {"parameters": [{"id": "fast_period", "label": "Fast", "value": "20"},
                                             {"id": "gone", "value": "1"}]}})");
    // Each row holds the label, the run's value and the strategy's present value. Parameters of
    // the request come first, then those only the trial has, so no parameter of either is lost.
    const ResultTableRows rows = resultParameterRows(report, u"1"_s, composition);
    ASSERT_EQ(rows.rows.size(), 3);
    EXPECT_EQ(rows.cells(0), (QStringList{u"Fast"_s, u"12"_s, u"20"_s}));
    // The trial has no value for this one, so the request's 1 is shown; the strategy gives none,
    // hence the dash.
    EXPECT_EQ(rows.cells(1), (QStringList{u"gone"_s, u"1"_s, u"—"_s}));
    // Missing from the request, so it has no label and comes last. The 60 is in neither JSON text
    // and comes from the strategy.
    EXPECT_EQ(rows.rows.at(2), (QStringList{u"slow_period"_s, u"40"_s, u"60"_s}));
    EXPECT_EQ(resultMargin(report.report()), (std::pair{u"2.5"_s, u"10"_s}));
    // A margin that is no object gives no pair at all, rather than a pair of empty texts.
    EXPECT_FALSE(resultMargin(jsonObject(R"({"account": {"margin": "2"}})")));
    // The dialog names parameters by id, not by label: fast_period, not Fast. The caller's two
    // texts stand before and after the list.
    EXPECT_EQ(resultApplyBody(report, u"A"_s, u"B"_s), u"A\nfast_period = 12\nslow_period = 40\nB"_s);
}

} // namespace
} // namespace tavrin
