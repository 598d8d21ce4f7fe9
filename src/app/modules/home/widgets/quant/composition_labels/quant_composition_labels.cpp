/*
 * Turns nodes, ports, wires and issue messages into display text, translating known labels and
 * keeping names that differ from the catalogue as they are. input() and output() start a walk up
 * the wires in which expandInput() finds what feeds a port and expandOutput() spells out that
 * source, calling back for its own inputs. The depth and a counter shared by the whole walk bound
 * it, so deep, wide or cyclic graphs end in short references. Group texts are cached in groups_
 * and hold for the composition as it was when they were expanded.
 */
#include "app/modules/home/widgets/quant/composition_labels/quant_composition_labels.h"

#include "app/modules/home/workbench/strategy/bindings/composition_data_bindings.h"
#include "app/modules/home/workbench/strategy/catalogue/composition_catalogue.h"
#include "app/modules/home/workbench/strategy/graph/composition_graph.h"
#include "app/modules/home/workbench/strategy/graph/composition_references.h"
#include "app/modules/home/workbench/strategy/description/composition_action_describer.h"

#include <QHash>

namespace tavrin {

namespace {

// Sources at depths 0 to 5 are spelled out, and one at depth 6 becomes a reference.
constexpr int maxDepth = 5;
// Counted over one whole walk, not per branch: the 161st source reached is only referenced,
// however shallow it lies.
constexpr int maxExpansions = 160;

// issue() recognises such messages by this text without its last three characters, so the {0} must
// stay at the very end.
const QString &pendingCodeTemplate()
{
    static const QString text = QStringLiteral("请先应用代码并修复策略结构：{0}");
    return text;
}

// Lookups fall back to the key itself, so an unknown type shows its raw name instead of an empty
// text.
const QHash<QString, QString> &typeTexts()
{
    static const QHash<QString, QString> table{
        {QStringLiteral("bool"), QStringLiteral("条件")},     {QStringLiteral("price"), QStringLiteral("价格")},
        {QStringLiteral("quantity"), QStringLiteral("数量")}, {QStringLiteral("ratio"), QStringLiteral("比率")},
        {QStringLiteral("money"), QStringLiteral("金额")},    {QStringLiteral("value"), QStringLiteral("数值")},
    };
    return table;
}

// General names for ports of any node. port() tries the names that depend on the node's kind
// first, so an entry here is the last resort before the raw name.
const QHash<QString, QString> &portTexts()
{
    static const QHash<QString, QString> table{
        {QStringLiteral("a"), QStringLiteral("左侧数值")},
        {QStringLiteral("b"), QStringLiteral("右侧数值")},
        {QStringLiteral("result"), QStringLiteral("是否满足")},
        {QStringLiteral("price"), QStringLiteral("输入价格")},
        {QStringLiteral("condition"), QStringLiteral("触发条件")},
        {QStringLiteral("open"), QStringLiteral("开盘价")},
        {QStringLiteral("high"), QStringLiteral("最高价")},
        {QStringLiteral("low"), QStringLiteral("最低价")},
        {QStringLiteral("close"), QStringLiteral("收盘价")},
        {QStringLiteral("ask"), QStringLiteral("买入报价 Ask")},
        {QStringLiteral("bid"), QStringLiteral("卖出报价 Bid")},
        {QStringLiteral("mid"), QStringLiteral("买卖中间价")},
        {QStringLiteral("volume"), QStringLiteral("成交量")},
        {QStringLiteral("upper"), QStringLiteral("上轨")},
        {QStringLiteral("middle"), QStringLiteral("中轨")},
        {QStringLiteral("lower"), QStringLiteral("下轨")},
        {QStringLiteral("quantity"), QStringLiteral("数量")},
        {QStringLiteral("limitPrice"), QStringLiteral("限价")},
        {QStringLiteral("stopPrice"), QStringLiteral("触发价")},
        {QStringLiteral("k"), QStringLiteral("K")},
        {QStringLiteral("j"), QStringLiteral("J")},
        {QStringLiteral("equity"), QStringLiteral("账户权益")},
        {QStringLiteral("cash"), QStringLiteral("可用现金")},
        {QStringLiteral("averagePrice"), QStringLiteral("持仓均价")},
        {QStringLiteral("highestPrice"), QStringLiteral("入场后最高价")},
        {QStringLiteral("lowestPrice"), QStringLiteral("入场后最低价")},
        {QStringLiteral("next"), QStringLiteral("当前事件值")},
        {QStringLiteral("previous"), QStringLiteral("上一事件值")},
        {QStringLiteral("arm"), QStringLiteral("开始等待")},
        {QStringLiteral("cancel"), QStringLiteral("取消等待")},
        {QStringLiteral("factor"), QStringLiteral("倍数")},
        {QStringLiteral("stopDistance"), QStringLiteral("止损距离")},
        {QStringLiteral("value"), QStringLiteral("数值")},
        {QStringLiteral("atr"), QStringLiteral("ATR")},
        {QStringLiteral("adx"), QStringLiteral("ADX")},
        {QStringLiteral("plus_di"), QStringLiteral("+DI")},
        {QStringLiteral("minus_di"), QStringLiteral("\u2212DI")},
        {QStringLiteral("vwap"), QStringLiteral("VWAP")},
        {QStringLiteral("williams_r"), QStringLiteral("Williams %R")},
        {QStringLiteral("cci"), QStringLiteral("CCI")},
        {QStringLiteral("d"), QStringLiteral("D")},
    };
    return table;
}

const QHash<QString, QString> &operatorTexts()
{
    static const QHash<QString, QString> table{
        {QStringLiteral("less"), QStringLiteral("小于 <")},
        {QStringLiteral("less_equal"), QStringLiteral("小于等于 ≤")},
        {QStringLiteral("greater"), QStringLiteral("大于 >")},
        {QStringLiteral("greater_equal"), QStringLiteral("大于等于 ≥")},
        {QStringLiteral("equal"), QStringLiteral("等于 =")},
        {QStringLiteral("not_equal"), QStringLiteral("不等于 ≠")},
    };
    return table;
}

bool isGroup(const QString &kind) { return kind == u"and" || kind == u"or"; }

// A label equal to the catalogue's can be translated; one that differs was given to this node and
// must be shown as it stands. A kind the catalogue does not know counts as the latter.
bool carriesCatalogueLabel(const CompositionNode &node)
{
    const CompositionSpec *spec = CompositionCatalogue::find(node.kind);
    return spec && spec->label == node.label;
}

// spec() can throw. An empty list lets the labels still be made, a group then reading as having 0
// conditions.
QList<CompositionPort> specInputs(const CompositionNode &node)
{
    try {
        return node.spec().inputs;
    } catch (const std::exception &) {
        return {};
    }
}

} // namespace

// Keeps a reference, so the composition must outlive this object.
QuantCompositionLabels::QuantCompositionLabels(const StrategyComposition &composition, Translator translate)
    : composition_(composition), translate_(std::move(translate))
{
}

// A composition open to any product has no symbol to name yet, so that test comes before the
// node's own source.
QString QuantCompositionLabels::symbol(const CompositionNode &node) const
{
    if (CompositionDataBindings::allowsAnyProduct(composition_.content()))
        return tr(QStringLiteral("运行时选择的产品"));
    return CompositionDataBindings::sourceSymbol(composition_.content(), node);
}

QString QuantCompositionLabels::type(const QString &valueType) const
{
    return tr(typeTexts().value(valueType, valueType));
}

// The order of the tests matters: names special to a kind come before the general table, which
// would otherwise give a quotes node's close the text for a bar's close.
QString QuantCompositionLabels::port(const CompositionNode &node, const QString &name, bool output) const
{
    if (node.kind == u"quotes" && name == u"close")
        return tr(QStringLiteral("最新价"));
    if (!output && isGroup(node.kind)) {
        const QList<CompositionPort> inputs = specInputs(node);
        qsizetype position = 0;
        for (qsizetype i = 0; i < inputs.size(); ++i) {
            if (inputs[i].name == name) {
                position = i + 1;
                break;
            }
        }
        // Group inputs are numbered by their place in the spec, starting from 1: the third input
        // reads as condition 3 whatever its name. A name not among the inputs gives 0.
        return tr(QStringLiteral("条件")) + u' ' + QString::number(position);
    }
    // Input names of a function node are returned untranslated, even where the table has an entry
    // for the same word.
    if (!output && node.kind == u"function")
        return name;
    if (node.kind == u"macd") {
        if (name == u"line" || name == u"macd_line")
            return tr(QStringLiteral("MACD 线"));
        if (name == u"signal" || name == u"signal_line")
            return tr(QStringLiteral("信号线"));
        if (name == u"histogram")
            return tr(QStringLiteral("柱状图"));
    }
    // Outputs only: an input named value takes its text from the table.
    if (output && name == u"value") {
        if (node.kind == u"rsi")
            return QStringLiteral("RSI");
        if (node.kind == u"MA" || node.kind == u"ema" || node.kind == u"sma")
            return tr(QStringLiteral("均线值"));
        return tr(QStringLiteral("数值"));
    }
    return tr(portTexts().value(name, name));
}

QString QuantCompositionLabels::operatorLabel(const CompositionNode &node) const
{
    if (node.kind == u"crossUp")
        return tr(QStringLiteral("上穿"));
    if (node.kind == u"crossDown")
        return tr(QStringLiteral("下穿"));
    // A missing operator setting and an unknown operator both read as the general word for a
    // comparison.
    const QString *op = node.settings.find(u"operator");
    return tr(op ? operatorTexts().value(*op, QStringLiteral("比较")) : QStringLiteral("比较"));
}

QString QuantCompositionLabels::node(const CompositionNode &node) const
{
    return carriesCatalogueLabel(node) ? tr(node.label) : node.label;
}

// Adds the settings that tell similar nodes apart: a macd with 12, 26 and 9 gets (12,26,9) after
// its name, a node with a period just that one value. Period wins over length if both are set, and
// without either there are no brackets.
QString QuantCompositionLabels::reference(const CompositionNode &node, const QString &output) const
{
    QStringList keys;
    if (node.kind == u"macd")
        keys = {QStringLiteral("fast"), QStringLiteral("slow"), QStringLiteral("signal")};
    else if (node.settings.contains(u"period"))
        keys = {QStringLiteral("period")};
    else if (node.settings.contains(u"length"))
        keys = {QStringLiteral("length")};
    QStringList values;
    for (const QString &key : keys)
        values << CompositionReferences::resolved(composition_.content(), node, key);
    const QString joined = values.join(u',');
    // The parameter hides the method of the same name, hence this->.
    QString text = this->node(node);
    if (!joined.isEmpty())
        text += u'(' + joined + u')';
    return text + QStringLiteral(" · ") + port(node, output, true);
}

// The placeholders are filled after translation, so a language may put them in another order. The
// count is of the spec's inputs, wired or not.
QString QuantCompositionLabels::groupSummary(const CompositionNode &node) const
{
    QString text = tr(QStringLiteral("{0} · {1} 个条件"));
    text.replace(QStringLiteral("{0}"), tr(node.kind == u"and" ? QStringLiteral("全部满足") : QStringLiteral("任一满足")));
    text.replace(QStringLiteral("{1}"), QString::number(specInputs(node).size()));
    return text;
}

// Each call starts a fresh counter, so one long text does not shorten the next.
QString QuantCompositionLabels::input(const QString &nodeId) const
{
    int counter = 0;
    return expandInput(nodeId, QStringLiteral("condition"), 0, counter);
}

QString QuantCompositionLabels::output(const QString &nodeId, const QString &port) const
{
    int counter = 0;
    return expandOutput(nodeId, port, 0, counter);
}

// A wire wins over a literal stored for the same port. Depth grows only here, once per wire
// followed, so it measures the distance from the start and not the number of calls.
QString QuantCompositionLabels::expandInput(const QString &nodeId, const QString &port, int depth, int &counter) const
{
    if (const CompositionWire *wire = CompositionGraph::incoming(composition_.content(), nodeId, port))
        return expandOutput(wire->from, wire->output, depth + 1, counter);
    // A missing node gives an empty literal and so reads as not set.
    const CompositionNode *node = composition_.node(nodeId);
    const QString literal = node ? node->literals.value(port) : QString();
    if (literal == u"true")
        return tr(QStringLiteral("固定成立"));
    if (literal == u"false")
        return tr(QStringLiteral("固定不成立"));
    if (!literal.isEmpty())
        return literal;
    return tr(QStringLiteral("未设置"));
}

// The limits are checked before any kind is looked at, which is what ends the recursion when wires
// form a cycle.
QString QuantCompositionLabels::expandOutput(const QString &nodeId, const QString &port, int depth, int &counter) const
{
    const CompositionNode *node = composition_.node(nodeId);
    if (!node)
        return tr(QStringLiteral("来源已删除"));
    // Tested before the counter is raised, so a source cut off by depth uses up none of the shared
    // budget. From input(), the sources behind the first five wires in a row are spelled out and
    // the sixth is referenced.
    if (depth > maxDepth)
        return reference(*node, port);
    if (++counter > maxExpansions)
        return reference(*node, port);
    const QString &kind = node->kind;
    if (kind == u"compare" || kind == u"crossUp" || kind == u"crossDown") {
        return expandInput(nodeId, QStringLiteral("a"), depth, counter) + u' ' + operatorLabel(*node) + u' '
            + expandInput(nodeId, QStringLiteral("b"), depth, counter);
    }
    if (isGroup(kind)) {
        // Depth and counter belong to the key because they decide where the text is cut. A group
        // reached as source 158 can spell out only two more sources, while the same group reached
        // as source 10 has room for 150.
        const QString key = nodeId + u'|' + port + u'|' + QString::number(depth) + u'|' + QString::number(counter);
        if (const auto found = groups_.constFind(key); found != groups_.constEnd()) {
            // Moves the counter to where the full walk would have left it, so the sources that
            // follow are cut at the same places with or without a cache hit.
            counter = found->counter;
            return found->text;
        }
        QStringList members;
        for (const CompositionPort &input : specInputs(*node))
            members << expandInput(nodeId, input.name, depth, counter);
        const QString text = tr(kind == u"and" ? QStringLiteral("全部满足（且）") : QStringLiteral("任一满足（或）"))
            + QStringLiteral(" (") + members.join(QStringLiteral(" ; ")) + u')';
        // The counter stored is the one after the members were expanded, which a later hit needs.
        groups_.insert(key, {text, counter});
        return text;
    }
    if (kind == u"not")
        return tr(QStringLiteral("取反 NOT")) + QStringLiteral(" (")
            + expandInput(nodeId, QStringLiteral("condition"), depth, counter) + u')';
    if (kind == u"constant")
        return CompositionReferences::resolved(composition_.content(), *node, u"value");
    // The node only names its parameter, which may be unset or gone; that reads as no parameter
    // chosen.
    if (kind == u"parameter") {
        const CompositionParameter *parameter = composition_.parameter(node->settings.value(u"parameter"));
        if (!parameter)
            return tr(QStringLiteral("未选择参数"));
        return parameter->label + QStringLiteral(" (") + parameter->value + u')';
    }
    if (kind == u"macd") {
        return QStringLiteral("MACD(") + CompositionReferences::resolved(composition_.content(), *node, u"fast") + u','
               + CompositionReferences::resolved(composition_.content(), *node, u"slow") + u','
               + CompositionReferences::resolved(composition_.content(), *node, u"signal") + QStringLiteral(") · ")
               + this->port(*node, port, true);
    }
    // Unlike reference(), leaves out the output's name: a node labelled RSI with period 14 reads
    // RSI(14).
    if (kind == u"rsi" || kind == u"ema" || kind == u"sma")
        return this->node(*node) + u'(' + CompositionReferences::resolved(composition_.content(), *node, u"period")
               + u')';
    if (kind == u"bars" || kind == u"quotes")
        return this->node(*node) + QStringLiteral(" [")
               + CompositionDataBindings::sourceTimeframe(composition_.content(), *node) + QStringLiteral("] · ")
               + this->port(*node, port, true);
    return reference(*node, port);
}

// A node whose spec cannot be made shows no outputs, and the exception goes no further.
QList<CompositionPort> QuantCompositionLabels::outputs(const StrategyComposition &composition,
                                                       const CompositionNode &node)
{
    CompositionSpec spec;
    try {
        spec = node.spec();
    } catch (const std::exception &) {
        return {};
    }
    return outputs(composition, node, spec);
}

// A macd's line and signal outputs are listed only while in use, so one with just its histogram
// wired leaves both out. Its other outputs, and those of every other kind, are listed in full.
QList<CompositionPort> QuantCompositionLabels::outputs(const StrategyComposition &composition, const CompositionNode &node,
                                                       const CompositionSpec &spec)
{
    if (node.kind != u"macd")
        return spec.outputs;
    QList<CompositionPort> shown;
    for (const CompositionPort &port : spec.outputs) {
        if (port.name == u"line" || port.name == u"signal") {
            // The output a pending connection starts from counts as in use, so it stays listed
            // before any wire exists.
            bool wired = composition.pendingFrom() == node.id && composition.pendingOutput() == port.name;
            for (const CompositionWire &wire : composition.wires()) {
                if (wired)
                    break;
                wired = wire.from == node.id && wire.output == port.name;
            }
            if (!wired)
                continue;
        }
        shown << port;
    }
    return shown;
}

QString QuantCompositionLabels::action(const CompositionNode &node) const
{
    return action(node, input(node.id));
}

// Works by text replacement: the plain description of the condition is looked up inside the
// action's summary and its first occurrence is exchanged for the expanded text. If the summary
// does not contain it, the summary is returned unchanged.
QString QuantCompositionLabels::action(const CompositionNode &node, const QString &expanded) const
{
    QString text = CompositionActionDescriber(composition_.content(), translate_).actionSummary(node);
    const QString described = CompositionDescriber(composition_.content()).describeInput(node.id, QStringLiteral("condition"));
    // An empty description must be ruled out, since indexOf() finds an empty text at 0 and the
    // expansion would be put in front of the summary.
    const qsizetype at = described.isEmpty() ? -1 : text.indexOf(described);
    if (at >= 0)
        text.replace(at, described.size(), expanded);
    return text;
}

// Goes the other way from action(): the expanded condition is put in and then exchanged for a
// short form, the group's name and count or a reference. An action with no wired condition keeps
// the text of action().
QString QuantCompositionLabels::actionDetails(const CompositionNode &node) const
{
    // The condition is expanded once: a group of hundreds of conditions
    // makes a long text.
    const QString expanded = input(node.id);
    QString text = action(node, expanded);
    const CompositionWire *wire = CompositionGraph::incoming(composition_.content(), node.id, u"condition");
    const CompositionNode *source = wire ? composition_.node(wire->from) : nullptr;
    if (!source)
        return text;
    const QString replacement = isGroup(source->kind)
        ? this->node(*source) + QStringLiteral(" · ") + groupSummary(*source)
        : reference(*source, wire->output);
    // The same string was handed to action() above, so it is found here exactly if it was put in
    // there.
    const qsizetype at = expanded.isEmpty() ? -1 : text.indexOf(expanded);
    if (at >= 0)
        text.replace(at, expanded.size(), replacement);
    return text;
}

// A message is matched in three steps: as a list behind the pending code text, as a node's label
// followed by a sentence, and at last as a whole.
QString QuantCompositionLabels::issue(const QString &message) const
{
    const QString prefix = pendingCodeTemplate().chopped(3);
    if (message.startsWith(prefix)) {
        // Each listed issue is translated on its own by a recursive call: for the prefix followed
        // by A；B, A and B are handled apart, joined again and put into the translated template.
        QStringList pieces;
        for (const QString &piece : message.mid(prefix.size()).split(u'；'))
            pieces << issue(piece);
        QString text = tr(pendingCodeTemplate());
        return text.replace(QStringLiteral("{0}"), pieces.join(u'；'));
    }
    const QString translated = tr(message);
    for (const CompositionNode &node : composition_.nodes()) {
        if (!carriesCatalogueLabel(node))
            continue;
        // The label then '.', '：' or ':', compared in place (a list names
        // every node for every message).
        const qsizetype size = node.label.size();
        // The length test makes sure there is a character after the label. That character must be
        // a separator, so the label RSI does not claim a message that starts with RSI2.
        if (message.size() <= size || !message.startsWith(node.label))
            continue;
        if (const QChar mark = message.at(size); mark == u'.' || mark == u'：' || mark == u':')
            return nodeIssue(node, message.mid(size));
    }
    return translated;
}

QString QuantCompositionLabels::nodeIssue(const CompositionNode &node, const QString &rest) const
{
    // "<label>：<sentence>" or "<label>.<field>：<sentence>": the sentence
    // with its separator ("：请选择策略参数") is translated as well as the
    // label. The tables hold them with the separator: a "{0}：{1}" template,
    // or the separator alone, would match every text with a colon.
    // Anything else (a chart rule's English message after ": ") keeps its
    // text.
    const QString label = this->node(node);
    // In ".period：sentence" the colon is at 7: ".period" is kept and the sentence translated. With
    // the colon at 0 there is no field. Text before the colon that does not start with a dot
    // leaves the rest untranslated.
    const qsizetype colon = rest.indexOf(u'：');
    if (colon < 0 || (colon > 0 && !rest.startsWith(u'.')))
        return label + rest;
    const QString sentence = rest.mid(colon);
    // A sentence naming one of the node's inputs is held as a template, the
    // input's label in its place.
    static const QString unusedHead = QStringLiteral("：当前订单类型不使用 ");
    static const QString unusedTail = QStringLiteral("，请解除该输入或更换订单类型");
    if (sentence.startsWith(unusedHead) && sentence.endsWith(unusedTail)) {
        // The head holds no "，", with which the tail begins, so the two cannot overlap and the
        // length is not negative. What remains between them is the raw port name.
        const QString input = sentence.sliced(unusedHead.size(), sentence.size() - unusedHead.size() - unusedTail.size());
        // The template is translated with {0} still in it, because the tables hold one entry for
        // all ports; the port's own label goes in afterwards.
        return label + rest.left(colon)
            + tr(unusedHead + QStringLiteral("{0}") + unusedTail).replace(QStringLiteral("{0}"), port(node, input));
    }
    return label + rest.left(colon) + tr(sentence);
}

// The source is written with its settings and output, the target only with its name and input. If
// either end is missing, the text for a deleted source is returned.
QString QuantCompositionLabels::wire(const CompositionWire &wire) const
{
    const CompositionNode *from = composition_.node(wire.from);
    const CompositionNode *to = composition_.node(wire.to);
    if (!from || !to)
        return tr(QStringLiteral("来源已删除"));
    return reference(*from, wire.output) + QStringLiteral(" → ") + node(*to) + QStringLiteral(" · ")
        + port(*to, wire.input);
}

} // namespace tavrin
