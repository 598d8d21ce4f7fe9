/*
 * Checks the stop loss, take profit and trailing settings of the entry nodes and returns a
 * sentence for each problem. For each of the three it reads the mode, then the resolved value that
 * goes with it, and notes whether a mode relies on ATR. The ATR input is checked once per node
 * after that.
 */
#include "app/modules/home/workbench/strategy/validation/composition_protection_issues.h"

#include "app/modules/home/workbench/strategy/graph/composition_graph.h"
#include "app/modules/home/workbench/strategy/graph/composition_number.h"
#include "app/modules/home/workbench/strategy/graph/composition_references.h"
#include "app/modules/home/workbench/strategy/validation/composition_issue_text.h"

namespace tavrin {
namespace {

bool isProtectionMode(const QString &mode)
{
    return mode == u"none" || mode == u"percent" || mode == u"atr" || mode == u"price";
}

} // namespace

QStringList CompositionProtectionIssues::protectionIssues(const CompositionContent &content)
{
    QStringList issues;
    const bool required = content.context.value(u"requireProtection") == u"true";
    for (const CompositionNode &node : content.nodes) {
        if (node.kind != u"entry")
            continue;
        bool usesAtr = false;
        for (const QString &kind : {QStringLiteral("stopLoss"), QStringLiteral("takeProfit"), QStringLiteral("trailing")}) {
            // A protection without a mode setting counts as "none".
            const QString mode = node.settings.value(kind + QStringLiteral("Mode"), QStringLiteral("none"));
            if (!isProtectionMode(mode))
                issues.append(CompositionIssueText::node(node, QStringLiteral("保护模式无效")));
            if (mode == u"none") {
                // With protection required, stop loss and take profit must both be set; trailing
                // stays optional.
                if (required && kind != u"trailing")
                    issues.append(CompositionIssueText::node(node, QStringLiteral("每次开仓和加仓必须同时设置止损、止盈")));
                continue;
            }
            const std::optional<double> value =
                CompositionNumber::readFinite(CompositionReferences::resolved(content, node, kind + QStringLiteral("Value")));
            // A percent stop loss or trailing distance must stay below 100; a
            // percent take profit may exceed it.
            if (!value || *value <= 0 || (mode == u"percent" && kind != u"takeProfit" && *value >= 100))
                issues.append(CompositionIssueText::node(node, QStringLiteral("保护值须大于零，止损百分比须小于 100")));
            usesAtr = usesAtr || mode == u"atr";
        }
        const QString *atrLiteral = node.literals.find(u"atr");
        // Either a wire or a literal satisfies an ATR mode.
        if (usesAtr && !CompositionGraph::incoming(content, node.id, u"atr") && !atrLiteral)
            issues.append(CompositionIssueText::node(node, QStringLiteral("ATR 保护须连接 ATR 输入")));
        // A literal must be positive even if no mode uses ATR or a wire feeds the port.
        if (atrLiteral) {
            const std::optional<double> atr = CompositionNumber::read(*atrLiteral);
            if (!atr || *atr <= 0)
                issues.append(CompositionIssueText::node(node, QStringLiteral("ATR 须大于零")));
        }
    }
    return issues;
}

} // namespace tavrin
