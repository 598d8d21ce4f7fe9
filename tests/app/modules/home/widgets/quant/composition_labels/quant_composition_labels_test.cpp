/*
 * Checks the texts that describe a strategy composition: inputs, outputs, ports, nodes, groups,
 * actions and issues. The tests build a graph through the editing helpers, then hand it with a
 * translator function to a labels object and compare the strings it returns. An identity
 * translator shows the source texts, a marking one shows how a text is cut up for translation, and
 * the desktop translator shows the result in a real locale. Nested sources are spelled out only
 * down to a fixed depth and up to a fixed number of outputs, and several tests place their graphs
 * right at those limits.
 */
#include "app/modules/home/widgets/quant/composition_labels/quant_composition_labels.h"

#include "app/localization/app_locale.h"
#include "app/localization/desktop_text/full_desktop_i18n.h"
#include "app/localization/translation_locale.h"
#include "app/modules/home/workbench/strategy/configuration/composition_parameter_editing.h"
#include "app/modules/home/workbench/strategy/editing/composition_group_editing.h"
#include "app/modules/home/workbench/strategy/editing/composition_node_editing.h"
#include "app/modules/home/workbench/strategy/editing/composition_wire_editing.h"
#include "app/modules/home/workbench/strategy/functions/composition_function_editing.h"
#include "app/modules/home/workbench/strategy/graph/composition_graph.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace tavrin {
namespace {

// Marks translated texts, so that the tests see which texts were passed
// through the translator.
QString marked(const QString &text)
{
    return QStringLiteral("T:") + text;
}

// Uses an identity translator, so the expected strings are the untranslated source texts and don't
// depend on the current locale. The composition is taken by reference, and the tests keep it in
// scope for as long as they use the labels.
QuantCompositionLabels plain(const StrategyComposition &composition)
{
    return QuantCompositionLabels(composition, [](const QString &text) { return text; });
}

TEST(QuantCompositionLabels, InputsReadUnsetLiteralOrDeleted)
{
    StrategyComposition composition(QStringLiteral("project_labels"));
    const QString entry = CompositionNodeEditing::add(composition, QStringLiteral("entry")).text();
    // This one object is asked again after each edit below, so its answers must follow the
    // composition as it is at the time of the call, not as it was when the labels were made.
    const QuantCompositionLabels labels = plain(composition);
    // Called without a port name, input describes the entry's condition: the literals set on that
    // port below change the answer.
    EXPECT_EQ(labels.input(entry), QStringLiteral("未设置"));
    CompositionNodeEditing::literal(composition, CompositionNodeId(entry),
                                    CompositionPortId(QStringLiteral("condition")), QStringLiteral("true"));
    EXPECT_EQ(labels.input(entry), QStringLiteral("固定成立"));
    CompositionNodeEditing::literal(composition, CompositionNodeId(entry),
                                    CompositionPortId(QStringLiteral("condition")), QStringLiteral("false"));
    EXPECT_EQ(labels.input(entry), QStringLiteral("固定不成立"));
    // No node has the id ghost. An output or wire whose source isn't in the composition must still
    // give a readable text, as a description can be asked for after its source is gone.
    EXPECT_EQ(labels.output(QStringLiteral("ghost"), QStringLiteral("result")), QStringLiteral("来源已删除"));
    EXPECT_EQ(labels.wire(CompositionWire{QStringLiteral("ghost"), QStringLiteral("result"), entry,
                                          QStringLiteral("condition")}),
              QStringLiteral("来源已删除"));
}

TEST(QuantCompositionLabels, ChainsDeeperThanFiveAreNamedByReference)
{
    StrategyComposition composition(QStringLiteral("project_chain"));
    const QString entry = CompositionNodeEditing::add(composition, QStringLiteral("entry")).text();
    QString target = entry;
    QString port = QStringLiteral("condition");
    // Builds the chain backwards from the entry: each new node feeds the one added before it.
    // Seven nodes are enough to go past the depth limit, with one left over that must not appear
    // in the text at all.
    for (int i = 0; i < 7; ++i) {
        const QString next = CompositionNodeEditing::add(composition, QStringLiteral("not")).text();
        // The result of connect is truthy when the wire is refused. Stopping here keeps a broken
        // chain from showing up later as a confusing text mismatch.
        ASSERT_FALSE(CompositionWireEditing::connect(composition, CompositionNodeId(next),
                                                     CompositionPortId(QStringLiteral("result")),
                                                     CompositionNodeId(target), CompositionPortId(port)));
        target = next;
        port = QStringLiteral("condition");
    }
    const QString expanded = plain(composition).input(entry);
    // Five nodes are opened with brackets. The sixth is only named, by its label and output, so
    // nothing behind it is visited and the seventh node leaves no trace.
    EXPECT_EQ(expanded, QStringLiteral("取反 NOT (取反 NOT (取反 NOT (取反 NOT (取反 NOT (取反 NOT · 是否满足)))))"));
}

TEST(QuantCompositionLabels, OneDescriptionExpandsAtMost160Outputs)
{
    StrategyComposition composition(QStringLiteral("project_wide"));
    const QString entry = CompositionNodeEditing::add(composition, QStringLiteral("entry")).text();
    const QString all = CompositionNodeEditing::add(composition, QStringLiteral("and")).text();
    // A group starts with two inputs, so counting from 2 to 31 adds thirty and gives 32.
    for (int i = 2; i < 32; ++i)
        CompositionGroupEditing::addGroupInput(composition, CompositionNodeId(all));
    // This single node feeds every member group below. Its text is written out and counted anew at
    // each use, so sharing a source doesn't save any of the 160 outputs.
    const QString compare = CompositionNodeEditing::add(composition, QStringLiteral("compare")).text();
    ASSERT_FALSE(CompositionWireEditing::connect(composition, CompositionNodeId(all),
                                                 CompositionPortId(QStringLiteral("result")), CompositionNodeId(entry),
                                                 CompositionPortId(QStringLiteral("condition"))));
    // Gives each of the 32 inputs its own five-way group. Written out in full, the tree would take
    // 1 + 32 * 6 = 193 outputs, which is well past the limit while staying only three levels deep,
    // so depth plays no part in the cut.
    for (const CompositionPort &input : composition.node(all)->spec().inputs) {
        const QString any = CompositionNodeEditing::add(composition, QStringLiteral("or")).text();
        for (int i = 2; i < 5; ++i)
            CompositionGroupEditing::addGroupInput(composition, CompositionNodeId(any));
        for (const CompositionPort &member : composition.node(any)->spec().inputs)
            ASSERT_FALSE(CompositionWireEditing::connect(composition, CompositionNodeId(compare),
                                                         CompositionPortId(QStringLiteral("result")),
                                                         CompositionNodeId(any), CompositionPortId(member.name)));
        ASSERT_FALSE(CompositionWireEditing::connect(composition, CompositionNodeId(any),
                                                     CompositionPortId(QStringLiteral("result")),
                                                     CompositionNodeId(all), CompositionPortId(input.name)));
    }
    const QString text = plain(composition).input(entry);
    // The group is output 1; each of the 32 members is one output and its
    // five comparisons five more: members up to the 27th (output 158) are
    // expanded, and two of that member's comparisons.
    EXPECT_EQ(text.count(QStringLiteral("未设置 小于 < 未设置")), 26 * 5 + 2);
    // The 27th member has five comparisons. Two fit as outputs 159 and 160, and the other three
    // are named by reference.
    EXPECT_EQ(text.count(QStringLiteral("比较 · 是否满足")), 3);
    // Members 28 to 32 come after the limit, so these five groups are named without being opened.
    // The suffix counted here appears on references but not on expanded groups.
    EXPECT_EQ(text.count(QStringLiteral("任一满足 OR · 是否满足")), 5);
}

// One labels object answers for many texts: a group it expands again at
// another point of a count reads as a fresh expansion there, in either
// order. The shared group comes at output 157 under the entry (its last
// comparisons past the 160) and at output 2 under the exit, both two
// levels down.
TEST(QuantCompositionLabels, AGroupExpandedAgainElsewhereInTheCountReadsAsAFreshExpansion)
{
    StrategyComposition composition(QStringLiteral("project_wide"));
    const QString entry = CompositionNodeEditing::add(composition, QStringLiteral("entry")).text();
    const QString exit = CompositionNodeEditing::add(composition, QStringLiteral("exit")).text();
    const QString compare = CompositionNodeEditing::add(composition, QStringLiteral("compare")).text();
    // Returns the id of a new group with the given number of inputs; it starts from 2 because that
    // is how many a new group has.
    const auto group = [&](const QString &kind, int inputs) {
        const QString id = CompositionNodeEditing::add(composition, kind).text();
        for (int i = 2; i < inputs; ++i)
            CompositionGroupEditing::addGroupInput(composition, CompositionNodeId(id));
        return id;
    };
    // ASSERT_FALSE needs a function returning void, which this lambda is. A refused wire therefore
    // ends the lambda but not the test around it.
    const auto feed = [&](const QString &from, const QString &to, const QString &input) {
        ASSERT_FALSE(CompositionWireEditing::connect(composition, CompositionNodeId(from),
                                                     CompositionPortId(QStringLiteral("result")), CompositionNodeId(to),
                                                     CompositionPortId(input)));
    };
    const QString shared = group(QStringLiteral("and"), 8);
    for (const CompositionPort &input : composition.node(shared)->spec().inputs)
        feed(compare, shared, input.name);
    const QString all = group(QStringLiteral("and"), 32);
    // Held as a copy of the list, since the loop below goes on adding nodes to the composition
    // while it reads the names.
    const QList<CompositionPort> members = composition.node(all)->spec().inputs;
    // Fills 31 of the 32 inputs with four-way groups, each costing 1 + 4 = 5 outputs. With the top
    // group that makes 1 + 31 * 5 = 156, so the shared group on the last input is output 157.
    for (int i = 0; i < 31; ++i) {
        const QString any = group(QStringLiteral("or"), 4);
        for (const CompositionPort &input : composition.node(any)->spec().inputs)
            feed(compare, any, input.name);
        feed(any, all, members.at(i).name);
    }
    feed(shared, all, members.last().name);
    feed(all, entry, QStringLiteral("condition"));
    // The extra node between the shared group and the exit puts the group at the same depth as
    // under the entry. Only its place in the count differs between the two texts.
    const QString negated = CompositionNodeEditing::add(composition, QStringLiteral("not")).text();
    feed(shared, negated, QStringLiteral("condition"));
    feed(negated, exit, QStringLiteral("condition"));

    // Each reference text comes from a labels object of its own, so neither can be affected by an
    // earlier expansion.
    const QString entryText = plain(composition).input(entry);
    const QString exitText = plain(composition).input(exit);
    const QString comparison = QStringLiteral("未设置 小于 < 未设置");
    // Under the exit the negation is output 1, the shared group 2 and its comparisons 3 to 10, so
    // all eight are written out.
    EXPECT_EQ(exitText.count(comparison), 8);
    // Under the entry the shared group's comparisons start at output 158, so 158, 159 and 160 are
    // written out and the other five are named by reference.
    EXPECT_EQ(entryText.count(comparison), 31 * 4 + 3);
    // Both orders matter. Reusing the entry's cut version would leave the exit with three
    // comparisons instead of eight, and reusing the exit's full version would carry the entry past
    // 160 outputs.
    for (const bool entryFirst : {true, false}) {
        SCOPED_TRACE(entryFirst ? "entry first" : "exit first");
        const QuantCompositionLabels labels = plain(composition);
        const QString first = labels.input(entryFirst ? entry : exit);
        const QString second = labels.input(entryFirst ? exit : entry);
        EXPECT_EQ(entryFirst ? first : second, entryText);
        EXPECT_EQ(entryFirst ? second : first, exitText);
    }
}

TEST(QuantCompositionLabels, MacdAliasesShowOnlyWhileWiredOrPending)
{
    StrategyComposition composition(QStringLiteral("project_macd"));
    const QString macd = CompositionNodeEditing::add(composition, QStringLiteral("macd")).text();
    // Reads the ports afresh at each call, so the same lambda shows how the list changes as the
    // connection state does.
    const auto names = [&] {
        QStringList shown;
        for (const CompositionPort &port : QuantCompositionLabels::outputs(composition, *composition.node(macd)))
            shown << port.name;
        return shown.join(u',');
    };
    EXPECT_EQ(names(), QStringLiteral("macd_line,signal_line,histogram"));
    // Starting a connection from the alias makes it pending, which is enough to list it after the
    // three regular outputs even though no wire exists yet.
    CompositionWireEditing::startConnection(composition, CompositionNodeId(macd),
                                            CompositionPortId(QStringLiteral("line")));
    EXPECT_EQ(names(), QStringLiteral("macd_line,signal_line,histogram,line"));
    CompositionWireEditing::cancelConnection(composition);
    // The cancel above drops the line alias again. Wiring from signal then brings in that alias
    // alone, so the last list has signal but not line.
    const QString cross = CompositionNodeEditing::add(composition, QStringLiteral("crossUp")).text();
    ASSERT_FALSE(CompositionWireEditing::connect(composition, CompositionNodeId(macd),
                                                 CompositionPortId(QStringLiteral("signal")), CompositionNodeId(cross),
                                                 CompositionPortId(QStringLiteral("a"))));
    EXPECT_EQ(names(), QStringLiteral("macd_line,signal_line,histogram,signal"));
    EXPECT_EQ(plain(composition).port(*composition.node(macd), QStringLiteral("signal"), true), QStringLiteral("信号线"));
}

TEST(QuantCompositionLabels, NamesTranslateOnlyCatalogueLabels)
{
    StrategyComposition composition(QStringLiteral("project_names"));
    const QString ema = CompositionNodeEditing::add(composition, QStringLiteral("ema")).text();
    const QString mine = CompositionNodeEditing::add(composition, QStringLiteral("ema")).text();
    // A label set by the user replaces the catalogue one on this node. It has to come back exactly
    // as typed, even if the translator would change it.
    CompositionNodeEditing::updateNode(composition, CompositionNodeId(mine), QStringLiteral("label"),
                                       QStringLiteral("我的均线"));
    const QuantCompositionLabels labels(composition, marked);
    EXPECT_EQ(labels.node(*composition.node(ema)), QStringLiteral("T:EMA"));
    EXPECT_EQ(labels.node(*composition.node(mine)), QStringLiteral("我的均线"));
    // A reference is put together from parts: the user's label unmarked, the period 20 in
    // brackets, and the port's catalogue label, which alone goes through the translator.
    EXPECT_EQ(labels.reference(*composition.node(mine), QStringLiteral("value")), QStringLiteral("我的均线(20) · T:均线值"));
}

TEST(QuantCompositionLabels, PortsOfGroupsFunctionsAndQuotes)
{
    StrategyComposition composition(QStringLiteral("project_ports"));
    const QString any = CompositionNodeEditing::add(composition, QStringLiteral("or")).text();
    CompositionGroupEditing::addGroupInput(composition, CompositionNodeId(any));
    const QuantCompositionLabels labels = plain(composition);
    // This reference is used only until the port names are collected, before further nodes are
    // added to the composition.
    const CompositionNode &group = *composition.node(any);
    QStringList shown;
    for (const CompositionPort &port : group.spec().inputs)
        shown << labels.port(group, port.name);
    // Group inputs are numbered from 1 in port order. One input was added to the two a group
    // starts with, hence three.
    EXPECT_EQ(shown, QStringList({QStringLiteral("条件 1"), QStringLiteral("条件 2"), QStringLiteral("条件 3")}));
    CompositionFunction function{QStringLiteral("f"), QStringLiteral("阈值"), {{QStringLiteral("level"), QStringLiteral("ratio")}},
                                 QStringLiteral("bool"), QStringLiteral("level > 1")};
    CompositionFunctionEditing::saveFunction(composition, function);
    const QString node = CompositionFunctionEditing::addFunctionNode(composition, CompositionFunctionId(QStringLiteral("f"))).text();
    // A function's parameter has no catalogue label, so the port shows the name given in the
    // function's definition.
    EXPECT_EQ(labels.port(*composition.node(node), QStringLiteral("level")), QStringLiteral("level"));
    const QString quotes = CompositionNodeEditing::add(composition, QStringLiteral("quotes")).text();
    EXPECT_EQ(labels.port(*composition.node(quotes), QStringLiteral("close"), true), QStringLiteral("最新价"));
    EXPECT_EQ(labels.port(*composition.node(quotes), QStringLiteral("minus_di")), QStringLiteral("\u2212DI"));
}

TEST(QuantCompositionLabels, ReferencesShowParameterValues)
{
    StrategyComposition composition(QStringLiteral("project_reference"));
    // The first parameter added gets the id parameter_1, which the lines below rely on to set its
    // value and to refer to it.
    CompositionParameterEditing::addParameter(composition);
    CompositionParameterEditing::editParameter(composition, CompositionParameterId(QStringLiteral("parameter_1")), QStringLiteral("value"),
                                               QStringLiteral("34"));
    const QString ema = CompositionNodeEditing::add(composition, QStringLiteral("ema")).text();
    // The dollar sign makes the period a reference to a parameter instead of a number. The label
    // must show the parameter's value, 34, not the text $parameter_1.
    CompositionNodeEditing::updateNode(composition, CompositionNodeId(ema), QStringLiteral("period"),
                                       QStringLiteral("$parameter_1"));
    EXPECT_EQ(plain(composition).reference(*composition.node(ema), QStringLiteral("value")), QStringLiteral("EMA(34) · 均线值"));
    const QString macd = CompositionNodeEditing::add(composition, QStringLiteral("macd")).text();
    // With several settings the values are joined by commas; nothing was edited here, so these are
    // the node's defaults.
    EXPECT_EQ(plain(composition).reference(*composition.node(macd), QStringLiteral("signal_line")),
              QStringLiteral("MACD(12,26,9) · 信号线"));
}

TEST(QuantCompositionLabels, IssuesSplitPendingCodeAndNameNodes)
{
    StrategyComposition composition(QStringLiteral("project_issues"));
    // The issue texts name a node by its label, so a node labelled EMA has to exist for that
    // prefix to be recognised.
    CompositionNodeEditing::add(composition, QStringLiteral("ema"));
    const QuantCompositionLabels labels(composition, marked);
    // A node's issue is its label and its sentence with the separator, each
    // translated.
    EXPECT_EQ(labels.issue(QStringLiteral("请先应用代码并修复策略结构：甲；EMA：周期无效；乙")),
              QStringLiteral("T:请先应用代码并修复策略结构：T:甲；T:EMAT:：周期无效；T:乙"));
    // With a field after the node's label, the dot and field name are kept as they are, and the
    // label and the rest are translated separately.
    EXPECT_EQ(labels.issue(QStringLiteral("EMA.period：周期无效")), QStringLiteral("T:EMA.periodT:：周期无效"));
    // Without the full-width colon the text isn't split, even though it starts with a known label.
    // The next case shows that an ASCII colon doesn't split it either, so both go to the
    // translator whole.
    EXPECT_EQ(labels.issue(QStringLiteral("EMA.period 无效")), QStringLiteral("T:EMA.period 无效"));
    EXPECT_EQ(labels.issue(QStringLiteral("EMA: period must be positive")), QStringLiteral("T:EMA: period must be positive"));
    EXPECT_EQ(labels.issue(QStringLiteral("没有入场")), QStringLiteral("T:没有入场"));
}

TEST(QuantCompositionLabels, IssuesAboutANodeReadWhollyInTheInterfaceLanguage)
{
    const std::optional<AppLocale> before = TranslationLocale::current();
    StrategyComposition composition(QStringLiteral("project_issue_language"));
    const QString compare = CompositionNodeEditing::add(composition, QStringLiteral("compare")).text();
    CompositionNodeEditing::add(composition, QStringLiteral("ema"));
    // Made once, before the loop switches locale. The translator is called for each request, so
    // the answers have to follow the locale then in force.
    const QuantCompositionLabels labels(composition, [](const QString &text) { return fullDesktopText(text); });
    // Built from the node's own label rather than a fixed word, so the prefix matches the node
    // whatever its default label is.
    const QString field = composition.node(compare)->label + QStringLiteral(".a：请选择输入或填写有效固定值");
    // A sentence naming an input names it by its label.
    const QString unused = composition.node(compare)->label + QStringLiteral("：当前订单类型不使用 a，请解除该输入或更换订单类型");
    // The expected texts for one locale: an issue with a field, one about a node as a whole, and
    // one whose sentence mentions an input.
    struct Case {
        const char *locale;
        QString field;
        QString node;
        QString unused;
    };
    // The separator is translated too: English gets a colon and a space, Japanese keeps the
    // full-width colon. After the dot the input stays a, while inside the sentence it becomes its
    // label, such as Left Value.
    for (const Case &c : {Case{"en_US", QStringLiteral("Compare.a: Choose an input or enter a valid fixed value"),
                               QStringLiteral("EMA: Invalid protection mode"),
                               QStringLiteral("Compare: The order type does not use Left Value; disconnect this input or "
                                              "change the order type")},
                          Case{"ja_JP", QStringLiteral("比較.a：入力を選ぶか有効な固定値を入力してください"),
                               QStringLiteral("EMA：保護モードが無効です"),
                               QStringLiteral("比較：現在の注文タイプは 左側の値 を使いません。この入力を外すか、注文タイプを変更してください")}}) {
        TranslationLocale::apply(AppLocale::fromName(QString::fromLatin1(c.locale)));
        // These are EXPECT checks, so a mismatch doesn't return early and the locale is still
        // restored after the loop.
        EXPECT_EQ(labels.issue(field), c.field) << c.locale;
        EXPECT_EQ(labels.issue(QStringLiteral("EMA：保护模式无效")), c.node) << c.locale;
        EXPECT_EQ(labels.issue(unused), c.unused) << c.locale;
    }
    TranslationLocale::apply(before.value_or(TranslationLocale::fallback()));
}

TEST(QuantCompositionLabels, GroupSummaryCountsInputs)
{
    StrategyComposition composition(QStringLiteral("project_group"));
    const QString all = CompositionNodeEditing::add(composition, QStringLiteral("and")).text();
    CompositionGroupEditing::addGroupInput(composition, CompositionNodeId(all));
    // The count covers inputs, not wires: none of the three is connected here.
    EXPECT_EQ(plain(composition).groupSummary(*composition.node(all)), QStringLiteral("全部满足 · 3 个条件"));
}

// An action's rule, with its condition, order, sizing and protections,
// reads as one sentence of the interface language.
TEST(QuantCompositionLabels, ActionSentencesReadWhollyInTheInterfaceLanguage)
{
    const std::optional<AppLocale> before = TranslationLocale::current();
    StrategyComposition composition(QStringLiteral("project_action_language"));
    const QString all = CompositionNodeEditing::add(composition, QStringLiteral("and")).text();
    QStringList actions;
    for (const char *kind : {"entry", "exit", "cancelOrders"}) {
        const QString action = CompositionNodeEditing::add(composition, QString::fromLatin1(kind)).text();
        // One group output feeds all three actions, so each has a real condition to describe. The
        // result of connect isn't tested here; the lookup that follows confirms the wire.
        CompositionWireEditing::connect(composition, CompositionNodeId(all),
                                        CompositionPortId(QStringLiteral("result")), CompositionNodeId(action),
                                        CompositionPortId(QStringLiteral("condition")));
        // A failure here returns from the test before any locale has been applied, so there is
        // nothing to restore.
        ASSERT_NE(CompositionGraph::incoming(composition.content(), action, u"condition"), nullptr) << kind;
        actions << action;
    }
    // The first action is the entry. A percentage stop, an ATR target and a stop-limit order give
    // its sentence protection and order parts that must be translated as well.
    CompositionNodeEditing::updateNode(composition, CompositionNodeId(actions[0]), QStringLiteral("stopLossMode"),
                                       QStringLiteral("percent"));
    CompositionNodeEditing::updateNode(composition, CompositionNodeId(actions[0]), QStringLiteral("takeProfitMode"),
                                       QStringLiteral("atr"));
    CompositionNodeEditing::updateNode(composition, CompositionNodeId(actions[0]), QStringLiteral("orderType"),
                                       QStringLiteral("stop_limit"));
    const QuantCompositionLabels labels(composition, [](const QString &text) { return fullDesktopText(text); });
    // Looks for characters from U+4E00 to U+9FFF, the main block of Chinese ideographs. Full-width
    // punctuation such as U+FF1B lies outside it and isn't detected.
    const auto chinese = [](const QString &text) {
        return std::any_of(text.begin(), text.end(), [](QChar c) { return c.unicode() >= 0x4E00 && c.unicode() <= 0x9FFF; });
    };
    TranslationLocale::apply(AppLocale::fromName(QStringLiteral("en_US")));
    for (const QString &action : actions) {
        const QString text = labels.actionDetails(*composition.node(action));
        EXPECT_TRUE(text.startsWith(QStringLiteral("When "))) << text.toStdString();
        EXPECT_FALSE(chinese(text)) << text.toStdString();
    }
    TranslationLocale::apply(AppLocale::fromName(QStringLiteral("zh_CN")));
    // The same labels object answers in Chinese after the switch. Only a fragment is compared, so
    // the wording of the condition and the order can change without touching this check.
    EXPECT_TRUE(labels.action(*composition.node(actions[0])).contains(QStringLiteral("时，该方向空仓时开多；")));
    TranslationLocale::apply(before.value_or(TranslationLocale::fallback()));
}

} // namespace
} // namespace tavrin
