/*
 * Builds the sentence for an action node by filling numbered Chinese templates, translated first
 * when a translator is set. actionSummary describes the condition and then either assembles the
 * entry sentence itself or hands exits and cancellations to extendedActionSummary; entry and exit
 * sentences both include orderDescription. Prices and quantities come from a wired input or
 * literal through the describer, or else from the node's resolved setting. The content is held by
 * reference, so it must outlive the object.
 */
#include "app/modules/home/workbench/strategy/description/composition_action_describer.h"

#include "app/modules/home/workbench/strategy/graph/composition_graph.h"
#include "app/modules/home/workbench/strategy/graph/composition_references.h"

namespace tavrin {
namespace {

// The protection of one kind and mode, "{0}" standing for its value.
QString protectionTemplate(const QString &kind, const QString &mode)
{
    // A kind other than the two named is worded as trailing. A mode other than percent and atr
    // falls through to a price, which for trailing is a distance and otherwise an absolute level.
    const QString name = kind == u"stopLoss" ? QStringLiteral("止损")
                         : kind == u"takeProfit" ? QStringLiteral("止盈")
                                                 : QStringLiteral("移动止损");
    if (mode == u"percent")
        return name + QStringLiteral(" {0}%");
    if (mode == u"atr")
        return name + QStringLiteral(" {0} × ATR");
    return name + (kind == u"trailing" ? QStringLiteral(" {0}价格距离") : QStringLiteral(" {0}绝对价格"));
}

} // namespace

CompositionActionDescriber::CompositionActionDescriber(const CompositionContent &content, Translator translate)
    : content_(content), describer_(content), translate_(std::move(translate))
{
}

QString CompositionActionDescriber::filled(const QString &source, const QStringList &values) const
{
    // In one pass, so a value holding "{1}" stays as it is.
    const QString pattern = tr(source);
    QString text;
    for (qsizetype at = 0; at < pattern.size(); ++at) {
        const qsizetype close = pattern.indexOf(QLatin1Char('}'), at);
        // Only a single digit between braces counts as a placeholder, so indexes run from 0 to 9.
        // With one value, "{0}" is replaced by values[0], while "{1}" is copied as it stands
        // because its index is out of range.
        if (pattern[at] == u'{' && close == at + 2 && pattern[at + 1].isDigit()
            && pattern[at + 1].digitValue() < values.size()) {
            text += values[pattern[at + 1].digitValue()];
            // The loop's own increment then steps past the closing brace.
            at = close;
        } else {
            text += pattern[at];
        }
    }
    return text;
}

QString CompositionActionDescriber::resolved(const CompositionNode &node, QStringView key) const
{
    return CompositionReferences::resolved(content_, node, key);
}

bool CompositionActionDescriber::fed(const CompositionNode &node, const QString &input) const
{
    // A literal counts as feeding the input even without a wire, matching the two sources
    // describeInput can read.
    return CompositionGraph::incoming(content_, node.id, input) || node.literals.contains(input);
}

QString CompositionActionDescriber::inputOrSetting(const CompositionNode &node, const QString &input)
{
    // Without this choice an unconnected input would read "未设置" even where the node has a setting
    // of that name.
    return fed(node, input) ? describer_.describeInput(node.id, input) : resolved(node, input);
}

QString CompositionActionDescriber::entryDescription(const CompositionNode &node) const
{
    const bool isShort = node.settings.value(u"side") == u"short";
    if (node.settings.value(u"entryMode") == u"add")
        return filled(isShort ? QStringLiteral("已有空仓时加仓（最多 {0} 次）") : QStringLiteral("已有多仓时加仓（最多 {0} 次）"),
                      {resolved(node, u"maxAdds")});
    return tr(isShort ? QStringLiteral("该方向空仓时开空") : QStringLiteral("该方向空仓时开多"));
}

QString CompositionActionDescriber::orderDescription(const CompositionNode &node)
{
    // A missing orderType reads as market; a stored but unrecognised one falls to the last branch.
    const QString type = node.settings.value(u"orderType", QStringLiteral("market"));
    QString text;
    if (type == u"market") {
        text = tr(QStringLiteral("市价"));
    } else if (type == u"limit") {
        text = filled(QStringLiteral("限价 {0}"), {inputOrSetting(node, QStringLiteral("limitPrice"))});
    } else if (type == u"stop") {
        text = filled(QStringLiteral("止损市价 {0}"), {inputOrSetting(node, QStringLiteral("stopPrice"))});
    } else if (type == u"stop_limit") {
        text = filled(QStringLiteral("止损限价（触发 {0}，限价 {1}）"),
                      {inputOrSetting(node, QStringLiteral("stopPrice")), inputOrSetting(node, QStringLiteral("limitPrice"))});
    } else {
        text = tr(QStringLiteral("未知订单"));
    }
    const QString timeInForce = node.settings.value(u"timeInForce", QStringLiteral("GTC"));
    text += QStringLiteral(" · ") + timeInForce;
    // The bar count is given for this value alone: BARS with validBars 3 reads "BARS 3根后过期".
    if (timeInForce == u"BARS")
        text += QLatin1Char(' ') + filled(QStringLiteral("{0}根后过期"), {resolved(node, u"validBars")});
    text += QStringLiteral(" · ");
    text += tr(node.settings.value(u"triggerMode") == u"each_bar" ? QStringLiteral("每根满足时触发")
                                                                 : QStringLiteral("条件由假变真时触发"));
    const QString tag = node.settings.value(u"orderTag");
    if (!tag.isEmpty())
        text += QStringLiteral(" · ") + filled(QStringLiteral("标签 {0}"), {tag});
    return text;
}

QString CompositionActionDescriber::actionSummary(const CompositionNode &node)
{
    // Each describeInput call made for this sentence starts a path of its own, so the describer's
    // step count begins again for a wired condition, quantity or price instead of being spent
    // across the whole sentence.
    const QString condition = describer_.describeInput(node.id, QStringLiteral("condition"));
    if (node.kind == u"exit" || node.kind == u"cancelOrders")
        return extendedActionSummary(node, condition);
    const QString quantity = inputOrSetting(node, QStringLiteral("quantity"));
    QStringList protections;
    for (const QString &kind : {QStringLiteral("stopLoss"), QStringLiteral("takeProfit"), QStringLiteral("trailing")}) {
        const QString mode = node.settings.value(kind + QStringLiteral("Mode"), QStringLiteral("none"));
        if (mode == u"none")
            continue;
        // The setting names are built from the kind: stopLossMode percent with stopLossValue 2
        // gives "止损 2%".
        protections.append(filled(protectionTemplate(kind, mode), {resolved(node, kind + QStringLiteral("Value"))}));
    }
    const CompositionTextMap &context = content_.context;
    // Under linear margin the context decides the size, so the node's quantity and cashCap stay
    // out of the sentence.
    const QString sizing = context.value(u"capitalModel") == u"linear_margin"
                               ? filled(QStringLiteral("保证金及费用 ≤ 当时权益的 {0}%，杠杆 {1} 倍，数量按成交条件计算"),
                                        {context.value(u"entryPercent"), context.value(u"leverage")})
                               : filled(QStringLiteral("数量 {0}，现金上限 {1}"), {quantity, resolved(node, u"cashCap")});
    // The order matches {0} to {4} of the templates below; the protections, when there are any,
    // become {5}.
    QStringList values{condition, entryDescription(node), tr(describer_.displaySymbol(node)), orderDescription(node), sizing};
    if (protections.isEmpty())
        return filled(QStringLiteral("当 {0} 时，{1}；{2} · {3}；{4}"), values);
    // Up to three protections, each closing sentence its own template.
    static const QString checks[] = {QStringLiteral("{0}（收盘检测）"), QStringLiteral("{0}，{1}（收盘检测）"),
                                     QStringLiteral("{0}，{1}，{2}（收盘检测）")};
    // The early return rules out zero and the loop adds three at most, so the index stays within 0
    // to 2. Finished texts go in as values, which leaves any braces inside them untouched.
    values << filled(checks[protections.size() - 1], protections);
    return filled(QStringLiteral("当 {0} 时，{1}；{2} · {3}；{4}；{5}"), values);
}

QString CompositionActionDescriber::extendedActionSummary(const CompositionNode &node, const QString &condition)
{
    const QString symbol = tr(describer_.displaySymbol(node));
    if (node.kind == u"cancelOrders") {
        const QString scope = node.settings.value(u"scope");
        // Scope "all" replaces the symbol by the whole strategy; "tag" keeps the symbol and adds
        // the tag, and other scopes name the symbol alone.
        const QString where = scope == u"all" ? tr(QStringLiteral("此策略全部产品")) : symbol;
        if (scope == u"tag")
            return filled(QStringLiteral("当 {0} 时，撤销{1}的标签 {2}未成交订单"),
                          {condition, where, node.settings.value(u"orderTag")});
        return filled(QStringLiteral("当 {0} 时，撤销{1}的全部未成交订单"), {condition, where});
    }
    const QString mode = node.settings.value(u"closeMode", QStringLiteral("all"));
    const QString quantity = inputOrSetting(node, QStringLiteral("quantity"));
    QString close;
    // Any mode besides all and percent is read as a fixed quantity to reduce by.
    if (mode == u"all")
        close = tr(QStringLiteral("全部可用持仓"));
    else if (mode == u"percent")
        close = filled(QStringLiteral("当前持仓的 {0}%"), {resolved(node, u"closePercent")});
    else
        close = filled(QStringLiteral("减仓数量 {0}"), {quantity});
    return filled(node.settings.value(u"side") == u"short"
                      ? QStringLiteral("当 {0} 时，{1} 买入平空；{2}；{3}；仅减仓，不反向开仓")
                      : QStringLiteral("当 {0} 时，{1} 卖出平多；{2}；{3}；仅减仓，不反向开仓"),
                  {condition, symbol, close, orderDescription(node)});
}

} // namespace tavrin
