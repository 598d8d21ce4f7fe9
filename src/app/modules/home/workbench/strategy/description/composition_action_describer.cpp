#include "app/modules/home/workbench/strategy/description/composition_action_describer.h"

#include "app/modules/home/workbench/strategy/graph/composition_graph.h"
#include "app/modules/home/workbench/strategy/graph/composition_references.h"

namespace tavrin {
namespace {

QString protectionName(const QString &kind)
{
    if (kind == u"stopLoss")
        return QStringLiteral("止损");
    if (kind == u"takeProfit")
        return QStringLiteral("止盈");
    return QStringLiteral("移动止损");
}

QString protectionUnit(const QString &kind, const QString &mode)
{
    if (mode == u"percent")
        return QStringLiteral("%");
    if (mode == u"atr")
        return QStringLiteral(" × ATR");
    return kind == u"trailing" ? QStringLiteral("价格距离") : QStringLiteral("绝对价格");
}

} // namespace

CompositionActionDescriber::CompositionActionDescriber(const CompositionContent &content, int &steps)
    : content_(content), describer_(content, steps)
{
}

QString CompositionActionDescriber::resolved(const CompositionNode &node, QStringView key) const
{
    return CompositionReferences::resolved(content_, node, key);
}

bool CompositionActionDescriber::fed(const CompositionNode &node, const QString &input) const
{
    return CompositionGraph::incoming(content_, node.id, input) || node.literals.contains(input);
}

QString CompositionActionDescriber::inputOrSetting(const CompositionNode &node, const QString &input)
{
    return fed(node, input) ? describer_.describeInput(node.id, input) : resolved(node, input);
}

QString CompositionActionDescriber::entryDescription(const CompositionNode &node) const
{
    const QString side = node.settings.value(u"side") == u"short" ? QStringLiteral("空") : QStringLiteral("多");
    if (node.settings.value(u"entryMode") == u"add")
        return QStringLiteral("已有") + side + QStringLiteral("仓时加仓（最多 ") + resolved(node, u"maxAdds")
               + QStringLiteral(" 次）");
    return QStringLiteral("该方向空仓时开") + side;
}

QString CompositionActionDescriber::orderDescription(const CompositionNode &node)
{
    const QString type = node.settings.value(u"orderType", QStringLiteral("market"));
    QString text;
    if (type == u"market") {
        text = QStringLiteral("市价");
    } else if (type == u"limit") {
        text = QStringLiteral("限价 ") + inputOrSetting(node, QStringLiteral("limitPrice"));
    } else if (type == u"stop") {
        text = QStringLiteral("止损市价 ") + inputOrSetting(node, QStringLiteral("stopPrice"));
    } else if (type == u"stop_limit") {
        text = QStringLiteral("止损限价（触发 ") + inputOrSetting(node, QStringLiteral("stopPrice"));
        text += QStringLiteral("，限价 ") + inputOrSetting(node, QStringLiteral("limitPrice")) + QStringLiteral("）");
    } else {
        text = QStringLiteral("未知订单");
    }
    const QString timeInForce = node.settings.value(u"timeInForce", QStringLiteral("GTC"));
    text += QStringLiteral(" · ") + timeInForce;
    if (timeInForce == u"BARS")
        text += QLatin1Char(' ') + resolved(node, u"validBars") + QStringLiteral("根后过期");
    text += QStringLiteral(" · ");
    text += node.settings.value(u"triggerMode") == u"each_bar" ? QStringLiteral("每根满足时触发")
                                                              : QStringLiteral("条件由假变真时触发");
    const QString tag = node.settings.value(u"orderTag");
    if (!tag.isEmpty())
        text += QStringLiteral(" · 标签 ") + tag;
    return text;
}

QString CompositionActionDescriber::actionSummary(const CompositionNode &node)
{
    const QString condition = describer_.describeInput(node.id, QStringLiteral("condition"));
    if (node.kind == u"exit" || node.kind == u"cancelOrders")
        return extendedActionSummary(node, condition);
    const QString quantity = inputOrSetting(node, QStringLiteral("quantity"));
    QStringList protections;
    for (const QString &kind : {QStringLiteral("stopLoss"), QStringLiteral("takeProfit"), QStringLiteral("trailing")}) {
        const QString mode = node.settings.value(kind + QStringLiteral("Mode"), QStringLiteral("none"));
        if (mode == u"none")
            continue;
        protections.append(protectionName(kind) + QLatin1Char(' ') + resolved(node, kind + QStringLiteral("Value"))
                           + protectionUnit(kind, mode));
    }
    const CompositionTextMap &context = content_.context;
    const QString sizing = context.value(u"capitalModel") == u"linear_margin"
                               ? QStringLiteral("保证金及费用 ≤ 当时权益的 ") + context.value(u"entryPercent")
                                     + QStringLiteral("%，杠杆 ") + context.value(u"leverage")
                                     + QStringLiteral(" 倍，数量按成交条件计算")
                               : QStringLiteral("数量 ") + quantity + QStringLiteral("，现金上限 ")
                                     + resolved(node, u"cashCap");
    QString text = QStringLiteral("当 ") + condition + QStringLiteral(" 时，") + entryDescription(node)
                   + QStringLiteral("；") + describer_.displaySymbol(node) + QStringLiteral(" · ");
    text += orderDescription(node);
    text += QStringLiteral("；") + sizing;
    if (!protections.isEmpty())
        text += QStringLiteral("；") + protections.join(QStringLiteral("，")) + QStringLiteral("（收盘检测）");
    return text;
}

QString CompositionActionDescriber::extendedActionSummary(const CompositionNode &node, const QString &condition)
{
    const QString symbol = describer_.displaySymbol(node);
    if (node.kind == u"cancelOrders") {
        const QString scope = node.settings.value(u"scope");
        return QStringLiteral("当 ") + condition + QStringLiteral(" 时，撤销")
               + (scope == u"all" ? QStringLiteral("此策略全部产品") : symbol) + QStringLiteral("的")
               + (scope == u"tag" ? QStringLiteral("标签 ") + node.settings.value(u"orderTag") : QStringLiteral("全部"))
               + QStringLiteral("未成交订单");
    }
    const QString mode = node.settings.value(u"closeMode", QStringLiteral("all"));
    const QString quantity = inputOrSetting(node, QStringLiteral("quantity"));
    QString close;
    if (mode == u"all")
        close = QStringLiteral("全部可用持仓");
    else if (mode == u"percent")
        close = QStringLiteral("当前持仓的 ") + resolved(node, u"closePercent") + QLatin1Char('%');
    else
        close = QStringLiteral("减仓数量 ") + quantity;
    QString text = QStringLiteral("当 ") + condition + QStringLiteral(" 时，") + symbol + QLatin1Char(' ')
                   + (node.settings.value(u"side") == u"short" ? QStringLiteral("买入平空") : QStringLiteral("卖出平多"))
                   + QStringLiteral("；") + close + QStringLiteral("；");
    text += orderDescription(node);
    return text + QStringLiteral("；仅减仓，不反向开仓");
}

} // namespace tavrin
