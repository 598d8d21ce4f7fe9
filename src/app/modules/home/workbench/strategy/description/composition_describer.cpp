/*
 * Turns the wiring behind a node into one line of Chinese text by recursing from consumer to
 * source. describeInput finds what feeds an input, describeOutput guards the step and path limits,
 * and describeKind words the node and goes back to describeInput for the node's own inputs. Each
 * branch carries its own visited path, while steps_ is shared by the whole description. A missing
 * node, function or parameter yields placeholder wording rather than an error.
 */
#include "app/modules/home/workbench/strategy/description/composition_describer.h"

#include "app/modules/home/workbench/strategy/bindings/composition_data_bindings.h"
#include "app/modules/home/workbench/strategy/catalogue/composition_catalogue.h"
#include "app/modules/home/workbench/strategy/catalogue/composition_choices.h"
#include "app/modules/home/workbench/strategy/graph/composition_graph.h"
#include "app/modules/home/workbench/strategy/graph/composition_references.h"

namespace tavrin {
namespace {

QString operatorSign(const QString &op)
{
    if (op == u"less")
        return QStringLiteral("<");
    if (op == u"less_equal")
        return QStringLiteral("≤");
    if (op == u"greater")
        return QStringLiteral(">");
    if (op == u"greater_equal")
        return QStringLiteral("≥");
    if (op == u"equal")
        return QStringLiteral("=");
    if (op == u"not_equal")
        return QStringLiteral("≠");
    // An empty or unknown operator still gives a readable comparison, as in "a ? b".
    return QStringLiteral("?");
}

QString positionText(const CompositionNode &node, const QString &port)
{
    if (port == u"quantity")
        return QStringLiteral("当前持仓数量");
    if (port == u"averagePrice")
        return QStringLiteral("持仓均价");
    if (port == u"highestPrice")
        return QStringLiteral("入场后最高价");
    if (port == u"lowestPrice")
        return QStringLiteral("入场后最低价");
    // Any other port is shown by its raw name after the node's label.
    return node.label + QLatin1Char('.') + port;
}

} // namespace

CompositionDescriber::CompositionDescriber(const CompositionContent &content)
    : content_(content)
{
}

QString CompositionDescriber::resolved(const CompositionNode &node, QStringView key) const
{
    return CompositionReferences::resolved(content_, node, key);
}

QString CompositionDescriber::displaySymbol(const CompositionNode &node) const
{
    // The run-time wording wins over whatever symbol the node's source would give.
    if (CompositionDataBindings::allowsAnyProduct(content_))
        return QStringLiteral("运行时选择的产品");
    return CompositionDataBindings::sourceSymbol(content_, node);
}

QString CompositionDescriber::describeInput(const QString &nodeId, const QString &input, const QStringList &visited)
{
    // A wire wins over a literal on the same input. The literal is returned as stored, and a node
    // that no longer exists is treated like an input with nothing set.
    if (const CompositionWire *wire = CompositionGraph::incoming(content_, nodeId, input)) {
        const CompositionWire source = *wire;
        return describeOutput(source.from, source.output, visited);
    }
    const CompositionNode *node = content_.node(nodeId);
    const QString *literal = node ? node->literals.find(input) : nullptr;
    return literal ? *literal : QStringLiteral("未设置");
}

QString CompositionDescriber::describeOutput(const QString &nodeId, const QString &output, const QStringList &visited)
{
    // An empty path marks a new top-level description. describeKind passes a path that holds at
    // least its own node, so nested calls keep adding to the same count.
    if (visited.isEmpty())
        steps_ = 0;
    // The count does not go down when a branch ends: the 160th output is still described, and from
    // the 161st on each one returns this marker until a new description starts.
    if (++steps_ > kMaxSteps)
        return QStringLiteral("…（更多条件请展开查看）");
    const CompositionNode *node = content_.node(nodeId);
    if (!node)
        return QStringLiteral("来源已删除");
    // Meeting a node already on the path means a loop, so a to b to a ends here with a's label
    // instead of recursing without end. A path that already holds 40 nodes ends with the same
    // wording.
    if (visited.contains(nodeId) || visited.size() >= kMaxPath)
        return QStringLiteral("上一事件引用 ") + node->label;
    // Each call extends its own copy, so siblings do not see one another's nodes: a source feeding
    // both sides of an "and" is described twice and not taken for a loop.
    QStringList path = visited;
    path.append(nodeId);
    return describeKind(*node, output, path);
}

// Sub-descriptions are made strictly left to right: they share the step
// budget, so their order decides which of them is cut short.
QString CompositionDescriber::describeKind(const CompositionNode &node, const QString &port, const QStringList &path)
{
    const QString &kind = node.kind;
    // The path passed on already includes this node, which is what lets describeOutput notice a
    // way back to it.
    const auto in = [&](const QString &input) { return describeInput(node.id, input, path); };
    QString text;
    if (kind == u"and" || kind == u"or") {
        const QString joint = kind == u"and" ? QStringLiteral(" 且 ") : QStringLiteral(" 或 ");
        // The number of joined conditions follows the node's own spec; two inputs give "(x 且 y)".
        const QList<CompositionPort> inputs = node.spec().inputs;
        text = QStringLiteral("(");
        for (qsizetype i = 0; i < inputs.size(); ++i) {
            if (i > 0)
                text += joint;
            text += in(inputs[i].name);
        }
        return text + QLatin1Char(')');
    }
    if (kind == u"not")
        return QStringLiteral("非 (") + in(QStringLiteral("condition")) + QLatin1Char(')');
    if (kind == u"compare" || kind == u"crossUp" || kind == u"crossDown") {
        // C++ does not fix the order in which the operands of + are evaluated, so two calls of in
        // must not share one expression; here and below each gets its own statement.
        text = in(QStringLiteral("a"));
        text += QLatin1Char(' ');
        if (kind == u"compare")
            text += operatorSign(node.settings.value(u"operator"));
        else
            text += kind == u"crossUp" ? QStringLiteral("上穿") : QStringLiteral("下穿");
        text += QLatin1Char(' ');
        return text + in(QStringLiteral("b"));
    }
    if (kind == u"bars" || kind == u"quotes")
        return displaySymbol(node) + QLatin1Char('[') + CompositionDataBindings::sourceTimeframe(content_, node)
               + QStringLiteral("].") + port;
    if (kind == u"function") {
        // A function that is found reads "name{body}(a=1, b=2).port". Without one, the name and
        // body fall back to placeholders but the arguments are still listed.
        const CompositionFunction *function = content_.function(node.settings.value(u"functionId"));
        text = (function ? function->name : QStringLiteral("未选函数")) + QLatin1Char('{')
               + (function ? function->body : QStringLiteral("?")) + QStringLiteral("}(");
        const QList<CompositionPort> inputs = node.spec().inputs;
        for (qsizetype i = 0; i < inputs.size(); ++i) {
            if (i > 0)
                text += QStringLiteral(", ");
            text += inputs[i].name + QLatin1Char('=');
            text += in(inputs[i].name);
        }
        return text + QStringLiteral(").") + port;
    }
    if (kind == u"constant")
        return resolved(node, u"value");
    if (kind == u"parameter") {
        // The current value follows the label, so a parameter labelled "参数 1" with value 20 reads
        // "参数 1(20)".
        const CompositionParameter *parameter = content_.parameter(node.settings.value(u"parameter"));
        if (!parameter)
            return QStringLiteral("未选择参数");
        return parameter->label + QLatin1Char('(') + parameter->value + QLatin1Char(')');
    }
    if (isOneOf(kind, {u"ema", u"sma", u"rsi", u"highest", u"lowest"})) {
        text = compositionSpec(kind).label + QLatin1Char('(') + resolved(node, u"period");
        // The offset appears only when the node stores one: period 20 with offset 1 gives
        // "(20,偏移1)" after the label.
        if (node.settings.contains(u"offset"))
            text += QStringLiteral(",偏移") + resolved(node, u"offset");
        text += QStringLiteral(")[");
        text += in(QStringLiteral("price"));
        return text + QStringLiteral("].") + port;
    }
    if (kind == u"atr") {
        text = QStringLiteral("ATR(") + resolved(node, u"period") + QStringLiteral(")[");
        text += in(QStringLiteral("high"));
        text += QLatin1Char(',');
        text += in(QStringLiteral("low"));
        text += QLatin1Char(',');
        text += in(QStringLiteral("close"));
        return text + QLatin1Char(']');
    }
    if (kind == u"macd") {
        text = QStringLiteral("MACD(") + resolved(node, u"fast") + QLatin1Char(',') + resolved(node, u"slow")
               + QLatin1Char(',') + resolved(node, u"signal") + QStringLiteral(")[");
        text += in(QStringLiteral("price"));
        return text + QStringLiteral("].") + port;
    }
    if (kind == u"boll") {
        text = QStringLiteral("BOLL(") + resolved(node, u"period") + QLatin1Char(',') + resolved(node, u"deviation")
               + QStringLiteral(")[");
        text += in(QStringLiteral("price"));
        return text + QStringLiteral("].") + port;
    }
    if (kind == u"scale") {
        text = QStringLiteral("(") + in(QStringLiteral("value"));
        text += QStringLiteral(" × ");
        text += in(QStringLiteral("factor"));
        return text + QLatin1Char(')');
    }
    if (kind == u"riskSize") {
        // Of the parts named here only equity and stopDistance follow wires and can spend steps;
        // the others are resolved settings.
        text = QStringLiteral("风险数量(权益=") + in(QStringLiteral("equity"));
        text += QStringLiteral(",风险=") + resolved(node, u"riskPercent") + QStringLiteral("%,距离=");
        text += in(QStringLiteral("stopDistance"));
        return text + QStringLiteral(",步长=") + resolved(node, u"lotStep") + QStringLiteral(",范围=")
               + resolved(node, u"minQuantity") + QStringLiteral("–") + resolved(node, u"maxQuantity")
               + QLatin1Char(')');
    }
    // Any port besides equity reads as available cash.
    if (kind == u"account")
        return port == u"equity" ? QStringLiteral("回测账户权益") : QStringLiteral("回测账户可用现金");
    if (kind == u"position")
        return displaySymbol(node) + QLatin1Char(' ')
               + (node.settings.value(u"side") == u"short" ? QStringLiteral("空仓") : QStringLiteral("多仓"))
               + QLatin1Char(' ') + positionText(node, port);
    if (kind == u"wait") {
        // The arming input is described before the awaited condition, so when steps run short the
        // condition is cut first.
        text = QStringLiteral("触发(") + in(QStringLiteral("arm"));
        text += QStringLiteral(")后，随后") + resolved(node, u"bars") + QStringLiteral("根内")
                + (node.settings.value(u"mode") == u"first_hit" ? QStringLiteral("首次满足即输出")
                                                                 : QStringLiteral("期间命中过则期满输出"))
                + QLatin1Char('(');
        text += in(QStringLiteral("condition"));
        text += QStringLiteral(")；再次触发")
                + (node.settings.value(u"retrigger") == u"restart" ? QStringLiteral("清空并重新计数")
                                                                    : QStringLiteral("忽略"));
        // The cancel part is left out when nothing feeds it; otherwise the sentence would end in
        // "取消=未设置".
        if (CompositionGraph::incoming(content_, node.id, u"cancel") || node.literals.contains(u"cancel")) {
            text += QStringLiteral("；取消=");
            text += in(QStringLiteral("cancel"));
        }
        return text;
    }
    // With bars 3 and mode every the text ends in "，达到后每根输出" after "连续3根(…)"; any other mode reads
    // as output on the first time only.
    if (kind == u"consecutive") {
        text = QStringLiteral("连续") + resolved(node, u"bars") + QStringLiteral("根(");
        text += in(QStringLiteral("condition"));
        return text + QLatin1Char(')')
               + (node.settings.value(u"mode") == u"every" ? QStringLiteral("，达到后每根输出")
                                                           : QStringLiteral("，仅首次达到时输出"));
    }
    // A kind without wording of its own falls back to its label and port.
    return node.label + QLatin1Char('.') + port;
}

} // namespace tavrin
