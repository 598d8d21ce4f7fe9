/*
 * Checks how a strategy composition is turned into frozen run and optimisation requests, and which
 * refusals stop that. Many tests start from boundExample, a stored graph with its datasets filled
 * in, change settings through the editing classes and then prepare. A refused preparation throws
 * StateError, whose message stateFailure hands back as text, with an empty string standing for
 * success. The prepared requests are kept inside the document and dropped when its content
 * changes, so settings have to be made before preparing. Other tests cover compiled functions, the
 * capability tokens derived from a graph and the application of parameter values.
 */
#include "app/modules/home/workbench/strategy/strategy_operations.h"
#include "app/modules/home/workbench/strategy/compile/composition_capabilities.h"
#include "app/modules/home/workbench/strategy/compile/composition_run_compiler.h"
#include "app/modules/home/workbench/strategy/compile/native_optimization_parameter_application.h"
#include "app/modules/home/workbench/strategy/configuration/composition_context_configuration.h"
#include "app/modules/home/workbench/strategy/configuration/composition_parameter_editing.h"
#include "app/modules/home/workbench/strategy/editing/composition_node_editing.h"
#include "app/modules/home/workbench/strategy/editing/composition_source_editing.h"
#include "app/modules/home/workbench/strategy/functions/composition_function_editing.h"
#include "app/modules/home/workbench/strategy/strategy_test_support.h"
#include "app/modules/home/workbench/strategy/validation/composition_issues.h"

namespace tavrin {
namespace {

using test::q;

const QString kDataset = QStringLiteral("csv-v1:6f1ed002ab5595859014ebf0951522d9e4f0d9ae2a46f1e3e5fbd2d4e7c0a6b1");

// The stored example, with its main clock bound to datasets.
StrategyComposition boundExample()
{
    // Training and validation have to name different datasets, as prepareOptimization refuses a
    // document in which both use the same one. Each call restores the fixture anew, so a test can
    // alter its copy freely.
    StrategyComposition document = StrategyComposition::restore(test::strategyFixture(QStringLiteral("graphs/example.json")));
    CompositionContextConfiguration::configureProductScope(document, QStringLiteral("fixed"));
    CompositionContextConfiguration::selectDataset(document, kDataset, QStringLiteral("BTCUSDT"),
                                                   QStringLiteral("15m"));
    CompositionContextConfiguration::configure(document, QStringLiteral("trainingDataset"),
                                               QStringLiteral("csv-v1:train"));
    CompositionContextConfiguration::configure(document, QStringLiteral("validationDataset"),
                                               QStringLiteral("csv-v1:validate"));
    return document;
}

QString compactFixture(const char *name)
{
    // Parsing and writing again drops the fixture's layout, which leaves compact text that can be
    // compared with a stored request character by character.
    return QString::fromUtf8(Json::compact(Json::parse(QByteArrayView(test::readData(QStringLiteral("strategy/") + q(name))))));
}

QString stateFailure(const std::function<void()> &operation)
{
    try {
        operation();
        return {};
    } catch (const StateError &failure) {
        return failure.message();
    }
}

TEST(CompositionCompile, TheStoredExampleLoadsValidatesAndCompiles)
{
    const StrategyComposition loaded = StrategyComposition::restore(test::strategyFixture(QStringLiteral("graphs/example.json")));
    EXPECT_EQ(test::compactText(loaded.semantic()), test::compactText(test::exampleComposition().semantic()));
    EXPECT_EQ(CompositionIssues::issues(loaded), QStringList());

    StrategyComposition document = boundExample();
    ASSERT_EQ(CompositionIssues::issues(document), QStringList());
    const qint64 revision = document.revision();
    const qsizetype undo = document.undoStack().size();
    int notified = 0;
    const Subscription subscription = document.subscribe([&] { ++notified; });
    CompositionRunCompiler::prepare(document);
    CompositionRunCompiler::prepareOptimization(document);
    EXPECT_EQ(document.preparedInput(), compactFixture("example-run-request.json"));
    EXPECT_EQ(document.optimizationRequest(), compactFixture("example-optimization-request.json"));
    // One notification per prepared request. Preparing is no edit: the revision and the undo stack
    // stay as they were.
    EXPECT_EQ(notified, 2);
    EXPECT_EQ(document.revision(), revision);
    EXPECT_EQ(document.undoStack().size(), undo);
    // Both travel with the stored form and are dropped by the next change.
    const StrategyComposition reopened = StrategyComposition::restore(document.toJson());
    EXPECT_EQ(reopened.preparedInput(), document.preparedInput());
    // Selecting a node doesn't count as a change of content, so the request stays; setting
    // warmupBars does, and both requests go.
    CompositionNodeEditing::select(document, CompositionNodeId(QStringLiteral("slow")));
    EXPECT_TRUE(document.preparedInput().has_value());
    CompositionContextConfiguration::configure(document, QStringLiteral("warmupBars"), QStringLiteral("5"));
    EXPECT_FALSE(document.preparedInput().has_value());
    EXPECT_FALSE(document.optimizationRequest().has_value());
}

TEST(CompositionCompile, IssuesRefuseTheFreezeOnePerLine)
{
    StrategyComposition document = boundExample();
    CompositionContextConfiguration::configure(document, QStringLiteral("trigger"), QStringLiteral("tick"));
    CompositionContextConfiguration::configure(document, QStringLiteral("slippageBps"), QStringLiteral("-1"));
    // The issues don't come in the order of the edits: slippageBps was set second but stands
    // first. A line break separates them.
    EXPECT_EQ(stateFailure([&] { CompositionRunCompiler::prepare(document); }),
              q("slippageBps：请输入非负数值\n当前仅支持 K 线收盘触发"));
    EXPECT_FALSE(document.preparedInput().has_value());
}

TEST(CompositionCompile, AFailedPreparationKeepsTheOtherRequest)
{
    StrategyComposition document = boundExample();
    // The bad budget has to be set first, since a later change would drop the prepared run
    // request. prepare accepts it because the budget matters to the optimisation request only.
    CompositionContextConfiguration::configure(document, QStringLiteral("maxTrials"), QStringLiteral("0"));
    CompositionRunCompiler::prepare(document);
    EXPECT_EQ(stateFailure([&] { CompositionRunCompiler::prepareOptimization(document); }),
              q("试验预算须为 1–100000 的整数，实际执行上限由引擎确认"));
    EXPECT_TRUE(document.preparedInput().has_value());
    EXPECT_FALSE(document.optimizationRequest().has_value());
}

TEST(CompositionCompile, TheBacktestRangeIsUtcAndNotEmpty)
{
    struct Case {
        const char *start;
        const char *end;
        const char *error;
    };
    // Surrounding spaces, a blank in place of T, missing seconds and fractions of a second are
    // accepted, and so is an empty end. The end is exclusive, so equal bounds would be an empty
    // range and are refused, whereas half a second is enough. A bare date lacks the time and zone,
    // +08:00 is not UTC even though it names a clear instant, and 29 February exists in 2024 but
    // not in 2023.
    const Case cases[] = {
        {"2024-01-01T00:00:00Z", "", ""},
        {" 2024-01-01T00:00:00Z ", "2024-01-01T00:00:00.5Z", ""},
        {"2024-01-01 08:00Z", "2024-02-29T00:00:00Z", ""},
        {"2024-01-01T00:00:00Z", "2024-01-01T00:00:00Z", "结束时间须晚于开始时间，范围包含开始、不包含结束"},
        {"2024-03-01T00:00:00Z", "2024-01-01T00:00:00Z", "结束时间须晚于开始时间，范围包含开始、不包含结束"},
        {"2024-01-01", "", "开始和结束时间须为 UTC ISO 时间，例如 2024-01-01T00:00:00Z；留空使用完整数据集"},
        {"", "2024-01-01T00:00:00+08:00", "开始和结束时间须为 UTC ISO 时间，例如 2024-01-01T00:00:00Z；留空使用完整数据集"},
        {"2023-02-29T00:00:00Z", "", "开始和结束时间须为 UTC ISO 时间，例如 2024-01-01T00:00:00Z；留空使用完整数据集"},
    };
    for (const Case &c : cases) {
        StrategyComposition document = boundExample();
        CompositionContextConfiguration::configure(document, QStringLiteral("start"), q(c.start));
        CompositionContextConfiguration::configure(document, QStringLiteral("end"), q(c.end));
        EXPECT_EQ(stateFailure([&] { CompositionRunCompiler::prepare(document); }), q(c.error))
            << c.start << " " << c.end;
        // An empty C string starts with its terminating zero, so a request must exist exactly when
        // no error is expected.
        EXPECT_EQ(document.preparedInput().has_value(), *c.error == 0);
    }
}

TEST(CompositionCompile, TrialBudgets)
{
    const QString budget = q("试验预算须为 1–100000 的整数，实际执行上限由引擎确认");
    // Naming std::pair in the first element lets the type of the others be deduced. The second
    // value is only a flag, with x for a refusal. 100000 is the last budget accepted, 100001 and 0
    // fall outside; 0x10 passes, while 1e3 and an empty text don't.
    for (const auto &[trials, error] : {std::pair{"100000", ""}, {"0100", ""}, {"0x10", ""}, {"100001", "x"}, {"0", "x"}, {"1e3", "x"}, {"", "x"}}) {
        StrategyComposition document = boundExample();
        CompositionContextConfiguration::configure(document, QStringLiteral("maxTrials"), q(trials));
        EXPECT_EQ(stateFailure([&] { CompositionRunCompiler::prepareOptimization(document); }),
                  *error ? budget : QString())
            << trials;
    }
    StrategyComposition document = boundExample();
    CompositionContextConfiguration::configure(document, QStringLiteral("maxTrials"), QStringLiteral("0100"));
    CompositionRunCompiler::prepareOptimization(document);
    // The budget is normalised on the way into the request, so the typed 0100 becomes 100.
    EXPECT_EQ(Json::parse(*document.optimizationRequest()).toObject().value(u"maxTrials").toString(), u"100");
}

TEST(CompositionCompile, OptimisationNeedsABoundParameter)
{
    StrategyComposition document = boundExample();
    CompositionParameterEditing::editParameter(document, CompositionParameterId(QStringLiteral("fast_period")), QStringLiteral("optimize"),
                                               QStringLiteral("false"));
    CompositionParameterEditing::editParameter(document, CompositionParameterId(QStringLiteral("slow_period")), QStringLiteral("optimize"),
                                               QStringLiteral("false"));
    EXPECT_EQ(stateFailure([&] { CompositionRunCompiler::prepareOptimization(document); }),
              q("请选择已绑定的优化参数"));
    CompositionContextConfiguration::configure(document, QStringLiteral("validationDataset"),
                                               QStringLiteral("csv-v1:train"));
    // Both optimize flags are still off, yet the message is now about the datasets, so that rule
    // takes precedence over the one for parameters.
    EXPECT_EQ(stateFailure([&] { CompositionRunCompiler::prepareOptimization(document); }),
              q("训练和验证的全部数据源必须相互独立，不能交叉复用同一数据集"));
}

TEST(CompositionCompile, FunctionsFreezeInListOrderKeyedById)
{
    StrategyComposition document = boundExample();
    // Saving is enough for a function to be frozen; no node in the graph has to call it. zeta goes
    // in before alpha, so sorting by id would change the expected text.
    CompositionFunctionEditing::saveFunction(document, {QStringLiteral("zeta"),
                                                        QStringLiteral("Z"),
                                                        {{QStringLiteral("p"), QStringLiteral("price")}},
                                                        QStringLiteral("price"),
                                                        QStringLiteral("p * 2")});
    CompositionFunctionEditing::saveFunction(document, {QStringLiteral("alpha"),
                                                        QStringLiteral("A"),
                                                        {{QStringLiteral("b"), QStringLiteral("bool")}},
                                                        QStringLiteral("bool"),
                                                        QStringLiteral("!b")});
    const JsonObject request = CompositionRunCompiler::freeze(document);
    // In p * 2 the bare number becomes a literal of type ratio that keeps its value as the text 2,
    // and the product is a price again. The parameter p turns into an input node that carries its
    // name and type.
    EXPECT_EQ(test::compactText(request.value(u"compiledFunctions")),
              R"({"zeta":{"op":"*","type":"price","args":[{"op":"input","type":"price","name":"p"},{"op":"literal","type":"ratio","value":"2"}]},)"
              R"("alpha":{"op":"not","type":"bool","args":[{"op":"input","type":"bool","name":"b"}]}})");
}

TEST(CompositionCompile, CapabilityTokens)
{
    struct Case {
        const char *name;
        // A JSON list of operations, run in order. Added nodes are named by kind and number, so
        // bars_1 can be addressed only after the bars were added.
        const char *setup;
        // Compared as a list, so order and repetition count: two atr nodes in the signal features
        // still give a single desk.atr/1.
        QStringList tokens;
    };
    // A token can depend on how a node is used, not merely on its kind. An or group with an extra
    // input needs desk.condition-group/1 and a wait with its cancel input set needs
    // desk.temporal-window/1, while the plain group and wait in the last case need neither. In the
    // same way a second bars node on 1h brings in the timeframe and as-of tokens, but an exit that
    // only names ETHUSDT adds the instrument token alone.
    const Case cases[] = {
        {"plain entry and exit", "[]", test::qs({"desk.order-trigger/1"})},
        {"a second instrument and timeframe",
         R"([{"op": "add", "kind": "bars"}, {"op": "updateNode", "node": "bars_1", "key": "symbol", "value": "ETHUSDT"}, {"op": "updateNode", "node": "bars_1", "key": "timeframe", "value": "1h"}])",
         test::qs({"desk.multi-instrument/1", "desk.multi-timeframe/1", "desk.asof-data/1", "desk.order-trigger/1"})},
        {"an action on another product", R"([{"op": "updateNode", "node": "exit", "key": "symbol", "value": "ETHUSDT"}])",
         test::qs({"desk.multi-instrument/1", "desk.order-trigger/1"})},
        {"order features",
         R"([{"op": "updateNode", "node": "entry", "key": "side", "value": "short"}, {"op": "updateNode", "node": "entry", "key": "entryMode", "value": "add"},
             {"op": "updateNode", "node": "exit", "key": "closeMode", "value": "percent"}, {"op": "updateNode", "node": "exit", "key": "orderType", "value": "limit"},
             {"op": "configure", "key": "capitalModel", "value": "linear_margin"}, {"op": "add", "kind": "cancelOrders"}, {"op": "configure", "key": "positionMode", "value": "hedge"},
             {"op": "add", "kind": "function"}])",
         test::qs({"desk.short-selling/1", "desk.pyramiding/1", "desk.partial-exit/1", "desk.pending-orders/1", "desk.linear-margin/1",
                   "desk.cancel-orders/1", "desk.hedge-positions/1", "desk.typed-function/1", "desk.order-trigger/1"})},
        {"signal features",
         R"([{"op": "add", "kind": "scale"}, {"op": "add", "kind": "atr"}, {"op": "add", "kind": "quotes"}, {"op": "add", "kind": "atr"}, {"op": "add", "kind": "consecutive"},
             {"op": "add", "kind": "or"}, {"op": "addGroupInput", "node": "or_1"}, {"op": "updateNode", "node": "down", "key": "type", "value": "ratio"},
             {"op": "add", "kind": "wait"}, {"op": "literal", "node": "wait_1", "input": "cancel", "value": "false"},
             {"op": "literal", "node": "entry", "input": "quantity", "value": "2"}, {"op": "updateNode", "node": "entry", "key": "trailingMode", "value": "atr"}])",
         test::qs({"desk.multi-timeframe/1", "desk.asof-data/1", "desk.order-trigger/1", "signals.multisource/1", "desk.scale/1", "desk.atr/1",
                   "desk.consecutive/1", "desk.condition-group/1", "desk.typed-cross/1", "desk.temporal-window/1", "desk.dynamic-quantity/1",
                   "desk.protective-exit/1"})},
        {"a plain group and wait need nothing", R"([{"op": "add", "kind": "and"}, {"op": "add", "kind": "wait"}])", test::qs({"desk.order-trigger/1"})},
    };
    for (const Case &c : cases) {
        StrategyComposition document = test::fixtureGraph(QStringLiteral("example"));
        test::runOperations(document, Json::parse(QByteArrayView(c.setup)).asArray());
        EXPECT_EQ(CompositionCapabilities::requiredCapabilities(document.content()), c.tokens) << c.name;
    }
}

TEST(CompositionCompile, EngineParametersAreTriedFirst)
{
    StrategyComposition document = boundExample();
    // One bad value shows up three times: as the parameter's default, against its optimisation
    // range, and in the EMA node whose period refers to it. The new value is thus judged in its
    // effect on the graph too, not just by itself. These issues are joined by ； where prepare uses
    // line breaks.
    EXPECT_EQ(stateFailure([&] {
                  NativeOptimizationParameterApplication::applyNativeParameters(
                      document, {{QStringLiteral("fast_period"), QStringLiteral("0")}});
              }),
              q("快线周期：默认值无效；快线周期：优化范围或步长无效；EMA 快线.period：周期须为正整数或有效参数引用"));
    // An idle source view that still shows the old values is no issue.
    CompositionSourceEditing::edit(document, document.source());
    NativeOptimizationParameterApplication::applyNativeParameters(
        document, {{QStringLiteral("fast_period"), QStringLiteral("12")}});
    EXPECT_EQ(document.parameter(u"fast_period")->value, u"12");
}

} // namespace
} // namespace tavrin
