/*
 * Pins the Chinese sentences that CompositionDescriber and CompositionActionDescriber build from a
 * strategy graph. The tests start from a ready document, change it through the editing classes,
 * then compare the wording with the exact text expected. A describer is built anew from
 * document.content() for each check, so it reads the state left by the latest edit. Expressions
 * are worded backwards from an output or input through its wires and literals, and the action
 * describer sets such a condition inside an order sentence. Many numbers in the expected texts are
 * not set here but come from the added nodes, so a changed default shows up as a failure.
 */
#include "app/modules/home/workbench/strategy/strategy_operations.h"
#include "app/modules/home/workbench/strategy/bindings/composition_indicator_sources.h"
#include "app/modules/home/workbench/strategy/configuration/composition_context_configuration.h"
#include "app/modules/home/workbench/strategy/editing/composition_group_editing.h"
#include "app/modules/home/workbench/strategy/editing/composition_node_editing.h"
#include "app/modules/home/workbench/strategy/editing/composition_wire_editing.h"
#include "app/modules/home/workbench/strategy/functions/composition_function_editing.h"
#include "app/modules/home/workbench/strategy/strategy_test_support.h"
#include "app/modules/home/workbench/strategy/description/composition_action_describer.h"
#include "app/modules/home/workbench/strategy/editing/composition_source_editing.h"

namespace tavrin {
namespace {

using test::q;

// An accepted wire gives an empty string, because value_or replaces a missing result with
// QString(). Callers assert equality with QString() right away, so a refused wire stops the test
// before a misleading description is compared.
QString connect(StrategyComposition &document, const QString &from, const QString &output, const QString &to,
                const QString &input)
{
    return CompositionWireEditing::connect(document, CompositionNodeId(from), CompositionPortId(output),
                                           CompositionNodeId(to), CompositionPortId(input))
        .value_or(QString());
}

// Covers the whole path on the unedited example, from one wired condition to the full entry and
// exit sentences.
TEST(CompositionDescription, TheExampleRules)
{
    StrategyComposition document = test::exampleComposition();
    // Shows how a nested source is worded: indicator with its period, then the series it reads in
    // square brackets, then the output port. The inner brackets hold the bar interval, so 20 is
    // the EMA period and 15m belongs to the bars. The string is reused below, which ties the
    // condition inside the entry sentence to the text describeInput gives for the same port.
    const QString cross = q("EMA(20)[运行时选择的产品[15m].close].value 上穿 EMA(60)[运行时选择的产品[15m].close].value");
    EXPECT_EQ(CompositionDescriber(document.content()).describeInput(QStringLiteral("entry"), QStringLiteral("condition")), cross);
    EXPECT_EQ(CompositionActionDescriber(document.content()).actionSummary(*document.node(u"entry")),
              q("当 ") + cross + q(" 时，该方向空仓时开多；运行时选择的产品 · 市价 · GTC · 条件由假变真时触发；数量 1.000，现金上限 1000.00"));
    // The exit repeats the same two averages with 下穿 (crosses below) and ends in a reduce-only
    // clause, which the entry sentence does not have.
    EXPECT_EQ(CompositionActionDescriber(document.content()).actionSummary(*document.node(u"exit")),
              q("当 EMA(20)[运行时选择的产品[15m].close].value 下穿 EMA(60)[运行时选择的产品[15m].close].value 时，"
                "运行时选择的产品 卖出平多；全部可用持仓；市价 · GTC · 条件由假变真时触发；仅减仓，不反向开仓"));
}

// Follows one comparison while the product scope changes, then asks for ports and nodes that do
// not exist.
TEST(CompositionDescription, ComparisonsOfProductsAndLiterals)
{
    StrategyComposition document = test::fixtureGraph(QStringLiteral("new"));
    const QString bars = CompositionNodeEditing::add(document, QStringLiteral("bars")).text();
    const QString compare = CompositionNodeEditing::add(document, QStringLiteral("compare")).text();
    // The scope still lets the product be chosen at run time here. The expectation after the
    // literal is set therefore reads 运行时选择的产品, not XYZ, even though a symbol was passed to this
    // node.
    CompositionNodeEditing::updateNode(document, CompositionNodeId(bars), QStringLiteral("symbol"),
                                       QStringLiteral("XYZ"));
    CompositionNodeEditing::updateNode(document, CompositionNodeId(compare), QStringLiteral("operator"),
                                       QStringLiteral("greater"));
    CompositionNodeEditing::updateNode(document, CompositionNodeId(compare), QStringLiteral("type"),
                                       QStringLiteral("price"));
    ASSERT_EQ(connect(document, bars, QStringLiteral("close"), compare, QStringLiteral("a")), QString());
    // Input b gets a literal instead of a wire, and the description prints it bare: the wired side
    // reads as a source, the literal side just as 100.
    CompositionNodeEditing::literal(document, CompositionNodeId(compare), CompositionPortId(QStringLiteral("b")),
                                    QStringLiteral("100"));
    EXPECT_EQ(CompositionDescriber(document.content()).describeOutput(compare, QStringLiteral("result")), q("运行时选择的产品[15m].close > 100"));
    CompositionContextConfiguration::configureProductScope(document, QStringLiteral("fixed"));
    // Set again after the switch to a fixed scope, so the expected XYZ does not depend on whether
    // the earlier edit took effect or outlived the scope change.
    CompositionNodeEditing::updateNode(document, CompositionNodeId(bars), QStringLiteral("symbol"),
                                       QStringLiteral("XYZ"));
    EXPECT_EQ(CompositionDescriber(document.content()).describeOutput(compare, QStringLiteral("result")), q("XYZ[15m].close > 100"));
    // Absent things get placeholder words, not a failure. An unknown port and an input of an
    // unknown node both read 未设置 (not set), while an output of an unknown node reads 来源已删除 (source
    // deleted), so a dangling source can be told from an empty input.
    EXPECT_EQ(CompositionDescriber(document.content()).describeInput(compare, QStringLiteral("missing")), q("未设置"));
    EXPECT_EQ(CompositionDescriber(document.content()).describeInput(QStringLiteral("ghost"), QStringLiteral("a")), q("未设置"));
    EXPECT_EQ(CompositionDescriber(document.content()).describeOutput(QStringLiteral("ghost"), QStringLiteral("value")), q("来源已删除"));
}

// Checks that a group wraps its inputs in one pair of brackets and places the joining word between
// them, unset inputs included.
TEST(CompositionDescription, GroupsJoinTheirConditions)
{
    StrategyComposition document = test::fixtureGraph(QStringLiteral("new"));
    const QString group = CompositionNodeEditing::add(document, QStringLiteral("and")).text();
    CompositionGroupEditing::addGroupInput(document, CompositionNodeId(group));
    CompositionNodeEditing::literal(document, CompositionNodeId(group), CompositionPortId(QStringLiteral("a")),
                                    QStringLiteral("true"));
    // The child takes the place after the literal on a, and one input stays free. The group thus
    // reads as three parts: true, the negation and 未设置. An input without a source keeps its place
    // in the sentence and is not dropped.
    const QString negation =
        CompositionGroupEditing::addGroupChild(document, CompositionNodeId(group), QStringLiteral("not")).text();
    CompositionNodeEditing::literal(document, CompositionNodeId(negation),
                                    CompositionPortId(QStringLiteral("condition")), QStringLiteral("false"));
    EXPECT_EQ(CompositionDescriber(document.content()).describeOutput(group, QStringLiteral("result")), q("(true 且 非 (false) 且 未设置)"));
    // Changing the mode swaps only the joining word, 且 for 或. The literal, the child and the free
    // input must all survive it.
    CompositionGroupEditing::groupMode(document, CompositionNodeId(group), QStringLiteral("or"));
    EXPECT_EQ(CompositionDescriber(document.content()).describeOutput(group, QStringLiteral("result")), q("(true 或 非 (false) 或 未设置)"));
}

// Two ways to end a walk back through the wires: a path that grows too long, and a path that
// returns to a node it already holds. Without such an end the loop below would recurse forever.
TEST(CompositionDescription, LoopsAndLongChainsEndInAReference)
{
    StrategyComposition document = test::fixtureGraph(QStringLiteral("new"));
    QStringList chain;
    for (int i = 0; i < 45; ++i) {
        chain.append(CompositionNodeEditing::add(document, QStringLiteral("not")).text());
        // Labels count from one, so index 44 carries N45. The labels matter because the cut-off
        // reference names the node by its label.
        CompositionNodeEditing::updateNode(document, CompositionNodeId(chain.last()), QStringLiteral("label"),
                                           QStringLiteral("N%1").arg(i + 1));
        // The first node has no predecessor, so its condition stays unset. The others take the
        // result of the node before them, which makes N45 the far end of a single path.
        if (i > 0) {
            ASSERT_EQ(connect(document, chain[i - 1], QStringLiteral("result"), chain[i], QStringLiteral("condition")), QString());
        }
    }
    // From N45 back, the 41st node on the path is N5.
    const QString text = CompositionDescriber(document.content()).describeOutput(chain.last(), QStringLiteral("result"));
    // N45 down to N6 are 40 nodes, and each opens one 非 ( before the walk reaches N5. N5 is
    // written as a reference instead of being expanded, so exactly 40 closing brackets follow it.
    EXPECT_TRUE(text.endsWith(q("非 (上一事件引用 N5") + QString(40, QLatin1Char(')')))) << text.toStdString();

    StrategyComposition loop = test::fixtureGraph(QStringLiteral("new"));
    // The wires below name not_1 and not_2, so they rely on the ids given to the first two nodes
    // of this kind in a fresh document.
    CompositionNodeEditing::add(loop, QStringLiteral("not"));
    CompositionNodeEditing::add(loop, QStringLiteral("not"));
    // Replaces the wire list as text, with both wires at once, so that each node feeds the other.
    // The loop reaches the document's content only once the source has been applied.
    test::runOperation(loop, Json::parse(QByteArrayView(R"({"op": "editPortable", "key": "wires", "value": [
        {"from": "not_2", "output": "result", "to": "not_1", "input": "condition"},
        {"from": "not_1", "output": "result", "to": "not_2", "input": "condition"}]})")).asObject());
    ASSERT_TRUE(CompositionSourceEditing::apply(loop));
    // Traced from not_1: it opens the first 非, its condition leads to not_2, which opens the
    // second, and that leads back to not_1. Being on the path already, not_1 is written as a
    // reference with its label 取反 NOT.
    EXPECT_EQ(CompositionDescriber(loop.content()).describeOutput(QStringLiteral("not_1"), QStringLiteral("result")), q("非 (非 (上一事件引用 取反 NOT))"));
}

// Limits the total work, where the test above limits depth. The graph is only three levels deep,
// but because nodes are shared its full text would take 1 + 32 + 32 × 32 = 1057 steps.
TEST(CompositionDescription, OneDescriptionMakesAtMost160Steps)
{
    StrategyComposition document = test::fixtureGraph(QStringLiteral("new"));
    const QString outer = CompositionNodeEditing::add(document, QStringLiteral("and")).text();
    const QString inner = CompositionNodeEditing::add(document, QStringLiteral("and")).text();
    const QString leaf = CompositionNodeEditing::add(document, QStringLiteral("compare")).text();
    // The count is passed as text like other settings. It must be raised before the wiring loop,
    // which reads the input ports from the node's spec.
    CompositionNodeEditing::updateNode(document, CompositionNodeId(outer), QStringLiteral("inputCount"),
                                       QStringLiteral("32"));
    CompositionNodeEditing::updateNode(document, CompositionNodeId(inner), QStringLiteral("inputCount"),
                                       QStringLiteral("32"));
    // Both groups hold 32 inputs, so the port names of the outer one serve for the inner one too.
    // All 32 outer inputs share one inner group and all 32 inner inputs share one leaf, so the
    // description words the same nodes again and again.
    for (const CompositionPort &port : document.node(outer)->spec().inputs) {
        ASSERT_EQ(connect(document, inner, QStringLiteral("result"), outer, port.name), QString());
        ASSERT_EQ(connect(document, leaf, QStringLiteral("result"), inner, port.name), QString());
    }
    const QString marker = q("…（更多条件请展开查看）");
    const QString first = CompositionDescriber(document.content()).describeOutput(outer, QStringLiteral("result"));
    // 1 outer + 4 × (1 inner + 32 leaves) = 133 steps, then the fifth inner
    // group and 26 of its leaves make 160. Its last 6 leaves and the 27
    // remaining inner groups are each cut short to the marker.
    EXPECT_EQ(first.count(marker), 6 + 27);
    // The leaf has neither input set and its operator prints as <, so counting this text counts
    // the leaves that were worded in full: 128 from four complete inner groups plus 26 from the
    // fifth, 154 in all.
    EXPECT_EQ(first.count(q("未设置 < 未设置")), 4 * 32 + 26);
    // A second describer gives the same text, so the steps used by the first description are not
    // charged to the next one.
    EXPECT_EQ(CompositionDescriber(document.content()).describeOutput(outer, QStringLiteral("result")), first);
}

// Builds up one entry in two stages, because protections, sizing, direction and margin each change
// a different part of the sentence.
TEST(CompositionDescription, EntryProtectionsAndSizing)
{
    StrategyComposition document = test::exampleComposition();
    // Only the first entry needs to name std::pair. It fixes the element type of the list, and the
    // braced entries after it convert to that type.
    for (const auto &[key, value] : {std::pair{"stopLossMode", "percent"}, {"stopLossValue", "5"}, {"takeProfitMode", "atr"},
                                     {"takeProfitValue", "3"}, {"quantity", "10"}, {"cashCap", "5000"}})
        CompositionNodeEditing::updateNode(document, CompositionNodeId(QStringLiteral("entry")), q(key), q(value));
    // The mode decides how a value reads: 5 in percent mode becomes 5%, and 3 in atr mode becomes
    // 3 × ATR. The closing note 收盘检测 says that the levels are checked at the close.
    EXPECT_TRUE(CompositionActionDescriber(document.content()).actionSummary(*document.node(u"entry")).endsWith(q("；数量 10，现金上限 5000；止损 5%，止盈 3 × ATR（收盘检测）")));
    // Only the trailing mode is set, so the 2 in the expected 移动止损 2价格距离 is the value the node
    // already had.
    CompositionNodeEditing::updateNode(document, CompositionNodeId(QStringLiteral("entry")),
                                       QStringLiteral("trailingMode"), QStringLiteral("price"));
    CompositionNodeEditing::updateNode(document, CompositionNodeId(QStringLiteral("entry")),
                                       QStringLiteral("entryMode"), QStringLiteral("add"));
    CompositionNodeEditing::updateNode(document, CompositionNodeId(QStringLiteral("entry")), QStringLiteral("side"),
                                       QStringLiteral("short"));
    // The two numbers are leverage and share of equity, in that order: 5 reads as 杠杆 5 倍 and 20 as
    // 20% of equity. With margin on, this clause stands where the quantity and cash cap stood,
    // although 10 and 5000 were set earlier.
    CompositionContextConfiguration::configureMargin(document, true, QStringLiteral("5"), QStringLiteral("20"));
    // The add mode and the short side meet in one phrase: add when a short position exists, at
    // most 3 times. The 3 is not set here.
    EXPECT_EQ(CompositionActionDescriber(document.content()).entryDescription(*document.node(u"entry")), q("已有空仓时加仓（最多 3 次）"));
    EXPECT_TRUE(CompositionActionDescriber(document.content()).actionSummary(*document.node(u"entry"))
                    .endsWith(q("；保证金及费用 ≤ 当时权益的 20%，杠杆 5 倍，数量按成交条件计算；止损 5%，止盈 3 × ATR，移动止损 2价格距离（收盘检测）")));
}

// The exit sentence is changed step by step and keeps the earlier edits, so later expectations
// depend on the order of these calls. A cancel action follows, which has a sentence form of its
// own.
TEST(CompositionDescription, ExitAndCancelSentences)
{
    StrategyComposition document = test::exampleComposition();
    CompositionNodeEditing::updateNode(document, CompositionNodeId(QStringLiteral("exit")), QStringLiteral("orderType"),
                                       QStringLiteral("limit"));
    CompositionNodeEditing::literal(document, CompositionNodeId(QStringLiteral("exit")),
                                    CompositionPortId(QStringLiteral("limitPrice")), QStringLiteral("12.5"));
    // Sets the mode alone; the 50% in the expected text is the share the exit already carries.
    CompositionNodeEditing::updateNode(document, CompositionNodeId(QStringLiteral("exit")), QStringLiteral("closeMode"),
                                       QStringLiteral("percent"));
    EXPECT_TRUE(CompositionActionDescriber(document.content()).actionSummary(*document.node(u"exit"))
                    .endsWith(q("卖出平多；当前持仓的 50%；限价 12.5 · GTC · 条件由假变真时触发；仅减仓，不反向开仓")));
    // The limit price of 12.5 set above stays in place when the order type changes. A stop-limit
    // order names both prices, so the text reads trigger 1, limit 12.5.
    CompositionNodeEditing::updateNode(document, CompositionNodeId(QStringLiteral("exit")), QStringLiteral("orderType"),
                                       QStringLiteral("stop_limit"));
    CompositionNodeEditing::updateNode(document, CompositionNodeId(QStringLiteral("exit")),
                                       QStringLiteral("timeInForce"), QStringLiteral("BARS"));
    CompositionNodeEditing::updateNode(document, CompositionNodeId(QStringLiteral("exit")),
                                       QStringLiteral("triggerMode"), QStringLiteral("each_bar"));
    CompositionNodeEditing::updateNode(document, CompositionNodeId(QStringLiteral("exit")), QStringLiteral("orderTag"),
                                       QStringLiteral("T9"));
    // The parts keep a fixed order: type with prices, lifetime, trigger rule, tag. BARS adds a bar
    // count, here 1, and the tag part was absent from the sentence above, where no tag had been
    // set.
    EXPECT_EQ(CompositionActionDescriber(document.content()).orderDescription(*document.node(u"exit")),
              q("止损限价（触发 1，限价 12.5） · BARS 1根后过期 · 每根满足时触发 · 标签 T9"));

    // With a fixed scope the cancel sentence can name XYZ; under the run-time scope the
    // description shows the general product phrase instead.
    CompositionContextConfiguration::configureProductScope(document, QStringLiteral("fixed"));
    const QString cancel = CompositionNodeEditing::add(document, QStringLiteral("cancelOrders")).text();
    CompositionNodeEditing::updateNode(document, CompositionNodeId(cancel), QStringLiteral("symbol"),
                                       QStringLiteral("XYZ"));
    CompositionNodeEditing::updateNode(document, CompositionNodeId(cancel), QStringLiteral("orderTag"),
                                       QStringLiteral("T1"));
    // The condition text is handed in by the caller here, so C appears as given. The call to
    // actionSummary below looks it up on the node itself and gets 未设置, since nothing is wired to
    // it.
    EXPECT_EQ(CompositionActionDescriber(document.content()).extendedActionSummary(*document.node(cancel), QStringLiteral("C")), q("当 C 时，撤销XYZ的标签 T1未成交订单"));
    // The wider scope drops both filters from the sentence. The symbol and the tag T1 were set
    // above, yet the text speaks of all products and all open orders.
    CompositionNodeEditing::updateNode(document, CompositionNodeId(cancel), QStringLiteral("scope"),
                                       QStringLiteral("all"));
    EXPECT_EQ(CompositionActionDescriber(document.content()).actionSummary(*document.node(cancel)), q("当 未设置 时，撤销此策略全部产品的全部未成交订单"));
}

// Goes through nodes that hold state over several bars or read account and position data, mostly
// with the settings they are added with. A node is described alone, so its unwired inputs read
// 未设置.
TEST(CompositionDescription, DataAndStateNodes)
{
    StrategyComposition document = test::fixtureGraph(QStringLiteral("new"));
    const QString wait = CompositionNodeEditing::add(document, QStringLiteral("wait")).text();
    CompositionNodeEditing::literal(document, CompositionNodeId(wait), CompositionPortId(QStringLiteral("arm")),
                                    QStringLiteral("true"));
    CompositionNodeEditing::updateNode(document, CompositionNodeId(wait), QStringLiteral("mode"),
                                       QStringLiteral("first_hit"));
    // The window of 3 bars is the node's own setting. first_hit words the output as coming at the
    // first match, and the missing cancel input adds no clause at all, unlike other unset inputs.
    EXPECT_EQ(CompositionDescriber(document.content()).describeOutput(wait, QStringLiteral("result")), q("触发(true)后，随后3根内首次满足即输出(未设置)；再次触发忽略"));
    CompositionNodeEditing::literal(document, CompositionNodeId(wait), CompositionPortId(QStringLiteral("cancel")),
                                    QStringLiteral("false"));
    CompositionNodeEditing::updateNode(document, CompositionNodeId(wait), QStringLiteral("retrigger"),
                                       QStringLiteral("restart"));
    // Giving cancel a value is what adds 取消=false to the end. The restart rule replaces the ignore
    // wording for a repeated trigger.
    EXPECT_TRUE(CompositionDescriber(document.content()).describeOutput(wait, QStringLiteral("result")).endsWith(q("；再次触发清空并重新计数；取消=false")));
    const QString consecutive = CompositionNodeEditing::add(document, QStringLiteral("consecutive")).text();
    EXPECT_EQ(CompositionDescriber(document.content()).describeOutput(consecutive, QStringLiteral("result")), q("连续3根(未设置)，仅首次达到时输出"));
    const QString risk = CompositionNodeEditing::add(document, QStringLiteral("riskSize")).text();
    const QString account = CompositionNodeEditing::add(document, QStringLiteral("account")).text();
    // Only equity is wired, so the expected text mixes three cases: a worded source for equity,
    // 未设置 for the distance, and plain settings for risk, step and range.
    ASSERT_EQ(connect(document, account, QStringLiteral("equity"), risk, QStringLiteral("equity")), QString());
    EXPECT_EQ(CompositionDescriber(document.content()).describeOutput(risk, QStringLiteral("quantity")), q("风险数量(权益=回测账户权益,风险=1%,距离=未设置,步长=1,范围=1–1000)"));
    const QString position = CompositionNodeEditing::add(document, QStringLiteral("position")).text();
    EXPECT_EQ(CompositionDescriber(document.content()).describeOutput(position, QStringLiteral("highestPrice")), q("运行时选择的产品 多仓 入场后最高价"));
    const QString highest = CompositionNodeEditing::add(document, QStringLiteral("highest")).text();
    EXPECT_EQ(CompositionDescriber(document.content()).describeOutput(highest, QStringLiteral("value")), q("滚动最高价(20,偏移1)[未设置].value"));
    const QString parameter = CompositionNodeEditing::add(document, QStringLiteral("parameter")).text();
    EXPECT_EQ(CompositionDescriber(document.content()).describeOutput(parameter, QStringLiteral("value")), q("未选择参数"));
    const QString function = CompositionNodeEditing::add(document, QStringLiteral("function")).text();
    // Without a bound function the text still keeps its shape, name{formula}(arguments).output,
    // with a placeholder name, a question mark as formula and no arguments.
    EXPECT_EQ(CompositionDescriber(document.content()).describeOutput(function, QStringLiteral("value")), q("未选函数{?}().value"));
    // The fields are id, name, typed parameters, result type and formula. The function has to be
    // in the document before a node can be bound to it by the id f.
    CompositionFunctionEditing::saveFunction(
        document, {QStringLiteral("f"),
                   QStringLiteral("价差"),
                   {{QStringLiteral("a"), QStringLiteral("price")}, {QStringLiteral("b"), QStringLiteral("price")}},
                   QStringLiteral("price"),
                   QStringLiteral("a - b")});
    // Binding brings in the function's parameters a and b as inputs. The literal for b therefore
    // comes after it, and a is left open to show that the two are worded independently.
    CompositionFunctionEditing::bindFunction(document, CompositionNodeId(function), CompositionFunctionId(QStringLiteral("f")));
    CompositionNodeEditing::literal(document, CompositionNodeId(function), CompositionPortId(QStringLiteral("b")),
                                    QStringLiteral("2"));
    EXPECT_EQ(CompositionDescriber(document.content()).describeOutput(function, QStringLiteral("value")), q("价差{a - b}(a=未设置, b=2).value"));
}

// Picks up the settings and node kinds that the tests above leave out, so that a wording branch is
// not changed unnoticed. All edits build on one example document.
TEST(CompositionDescription, RemainingWordings)
{
    StrategyComposition document = test::exampleComposition();
    // Closing a short position means buying, so the side turns 卖出平多 (sell to close long) into 买入平空
    // (buy to close short).
    CompositionNodeEditing::updateNode(document, CompositionNodeId(QStringLiteral("exit")), QStringLiteral("side"),
                                       QStringLiteral("short"));
    CompositionNodeEditing::updateNode(document, CompositionNodeId(QStringLiteral("exit")), QStringLiteral("closeMode"),
                                       QStringLiteral("quantity"));
    CompositionNodeEditing::literal(document, CompositionNodeId(QStringLiteral("exit")),
                                    CompositionPortId(QStringLiteral("quantity")), QStringLiteral("3"));
    CompositionNodeEditing::updateNode(document, CompositionNodeId(QStringLiteral("exit")), QStringLiteral("orderType"),
                                       QStringLiteral("stop"));
    EXPECT_TRUE(CompositionActionDescriber(document.content()).actionSummary(*document.node(u"exit")).contains(q("运行时选择的产品 买入平空；减仓数量 3；止损市价 1 · GTC")));
    // An order type the describer does not know is worded as 未知订单 at the front, and the rest of
    // the order text still follows.
    CompositionNodeEditing::updateNode(document, CompositionNodeId(QStringLiteral("exit")), QStringLiteral("orderType"),
                                       QStringLiteral("oco"));
    EXPECT_TRUE(CompositionActionDescriber(document.content()).orderDescription(*document.node(u"exit")).startsWith(q("未知订单 · ")));
    CompositionNodeEditing::updateNode(document, CompositionNodeId(QStringLiteral("entry")),
                                       QStringLiteral("stopLossMode"), QStringLiteral("price"));
    // The mode price reads differently by protection: an absolute price for the stop loss, but a
    // price distance for the trailing stop checked earlier.
    EXPECT_TRUE(CompositionActionDescriber(document.content()).actionSummary(*document.node(u"entry")).endsWith(q("；止损 2绝对价格（收盘检测）")));

    const QString position = CompositionNodeEditing::add(document, QStringLiteral("position")).text();
    CompositionNodeEditing::updateNode(document, CompositionNodeId(position), QStringLiteral("side"),
                                       QStringLiteral("short"));
    // The last entry asks for an output the node has no wording for, and the port name is then
    // appended as it stands to a general phrase.
    const QStringList texts{CompositionDescriber(document.content()).describeOutput(position, QStringLiteral("quantity")), CompositionDescriber(document.content()).describeOutput(position, QStringLiteral("averagePrice")),
                            CompositionDescriber(document.content()).describeOutput(position, QStringLiteral("lowestPrice")), CompositionDescriber(document.content()).describeOutput(position, QStringLiteral("other"))};
    EXPECT_EQ(texts, QStringList({q("运行时选择的产品 空仓 当前持仓数量"), q("运行时选择的产品 空仓 持仓均价"), q("运行时选择的产品 空仓 入场后最低价"),
                                  q("运行时选择的产品 空仓 策略持仓.other")}));
    const QString account = CompositionNodeEditing::add(document, QStringLiteral("account")).text();
    EXPECT_EQ(CompositionDescriber(document.content()).describeOutput(account, QStringLiteral("cash")), q("回测账户可用现金"));
    const QString wait = CompositionNodeEditing::add(document, QStringLiteral("wait")).text();
    // Without a mode set, the wait reports at the end of its 3 bars if a match came at some point
    // inside them, in contrast to the first_hit wording above.
    EXPECT_EQ(CompositionDescriber(document.content()).describeOutput(wait, QStringLiteral("result")), q("触发(未设置)后，随后3根内期间命中过则期满输出(未设置)；再次触发忽略"));
    const QString consecutive = CompositionNodeEditing::add(document, QStringLiteral("consecutive")).text();
    CompositionNodeEditing::updateNode(document, CompositionNodeId(consecutive), QStringLiteral("mode"),
                                       QStringLiteral("every"));
    EXPECT_EQ(CompositionDescriber(document.content()).describeOutput(consecutive, QStringLiteral("result")), q("连续3根(未设置)，达到后每根输出"));
    const QString atr = CompositionNodeEditing::add(document, QStringLiteral("atr")).text();
    // Feeds high, low and close from bars of the given interval in one call, which is why all
    // three sources below read 1h and not the 15m seen elsewhere.
    CompositionIndicatorSources::bindIndicatorMarket(document, CompositionNodeId(atr), QStringLiteral("1h"));
    EXPECT_EQ(CompositionDescriber(document.content()).describeOutput(atr, QStringLiteral("value")),
              q("ATR(14)[运行时选择的产品[1h].high,运行时选择的产品[1h].low,运行时选择的产品[1h].close]"));
    const QString macd = CompositionNodeEditing::add(document, QStringLiteral("macd")).text();
    // The chosen output port follows the bracketed source, so signal_line can be told from the
    // other results of the same MACD node.
    EXPECT_EQ(CompositionDescriber(document.content()).describeOutput(macd, QStringLiteral("signal_line")), q("MACD(12,26,9)[未设置].signal_line"));
    const QString boll = CompositionNodeEditing::add(document, QStringLiteral("boll")).text();
    EXPECT_EQ(CompositionDescriber(document.content()).describeOutput(boll, QStringLiteral("upper")), q("BOLL(20,2)[未设置].upper"));
    const QString scale = CompositionNodeEditing::add(document, QStringLiteral("scale")).text();
    CompositionNodeEditing::literal(document, CompositionNodeId(scale), CompositionPortId(QStringLiteral("factor")),
                                    QStringLiteral("2"));
    EXPECT_EQ(CompositionDescriber(document.content()).describeOutput(scale, QStringLiteral("value")), q("(未设置 × 2)"));
    const QString constant = CompositionNodeEditing::add(document, QStringLiteral("constant")).text();
    EXPECT_EQ(CompositionDescriber(document.content()).describeOutput(constant, QStringLiteral("value")), q("30"));
    // Eight characters are just enough for the name, the period and the opening bracket: EMA, (20)
    // and [. The source after that is left out of the check.
    EXPECT_EQ(CompositionDescriber(document.content()).describeOutput(QStringLiteral("fast"), QStringLiteral("value")).left(8), q("EMA(20)["));
    EXPECT_EQ(CompositionDescriber(document.content()).describeOutput(QStringLiteral("down"), QStringLiteral("result")).contains(q(" 下穿 ")), true);
    // This indicator is worded by its display name and output alone, without the parameters or the
    // source that EMA, MACD and BOLL show.
    const QString ma = CompositionNodeEditing::add(document, QStringLiteral("MA")).text();
    EXPECT_EQ(CompositionDescriber(document.content()).describeOutput(ma, QStringLiteral("value")), q("Moving Average.value"));
}

} // namespace
} // namespace tavrin
