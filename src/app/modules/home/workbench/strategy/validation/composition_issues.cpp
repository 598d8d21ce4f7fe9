/*
 * Builds the list of sentences that say why a composition cannot be compiled. issues() runs groups
 * of checks one after another over the same content: the extended checks, the composition as a
 * whole, its parameters, the nodes, the protection settings, the wires and the account. The groups
 * do not look at each other's findings, so one cause can be reported by several of them, and
 * repeats are removed once at the end.
 */
#include "app/modules/home/workbench/strategy/validation/composition_issues.h"

#include "app/modules/home/workbench/strategy/bindings/composition_data_bindings.h"
#include "app/modules/home/workbench/strategy/catalogue/composition_timeframes.h"
#include "app/modules/home/workbench/strategy/configuration/composition_context_configuration.h"
#include "app/modules/home/workbench/strategy/graph/composition_graph.h"
#include "app/modules/home/workbench/strategy/graph/composition_number.h"
#include "app/modules/home/workbench/strategy/graph/composition_references.h"
#include "app/modules/home/workbench/strategy/graph/composition_values.h"
#include "app/quant/backtest/cash/rules/quant_backtest_fee.h"
#include "app/quant/backtest/cash/rules/quant_margin_sizing.h"
#include "app/modules/home/workbench/strategy/document/strategy_composition.h"
#include "app/modules/home/workbench/strategy/validation/composition_extended_issues.h"
#include "app/modules/home/workbench/strategy/validation/composition_node_checks.h"
#include "app/modules/home/workbench/strategy/validation/composition_protection_issues.h"

#include <QHash>
#include <QSet>

#include <cmath>
#include <utility>

namespace tavrin {
namespace {

bool hasKind(const CompositionContent &content, QStringView kind)
{
    for (const CompositionNode &node : content.nodes) {
        if (node.kind == kind)
            return true;
    }
    return false;
}

void compositionRows(const CompositionContent &content, bool pendingSource, QStringList &issues)
{
    if (pendingSource)
        issues.append(QStringLiteral("代码修改尚未应用"));
    // No check here stops at an earlier finding: a content without nodes gets this sentence and
    // both missing-action sentences below.
    if (content.nodes.isEmpty())
        issues.append(QStringLiteral("请添加数据、条件与交易动作"));
    if (!hasKind(content, u"entry"))
        issues.append(QStringLiteral("缺少入场动作"));
    if (!hasKind(content, u"exit"))
        issues.append(QStringLiteral("缺少出场动作"));
    if (!CompositionDataBindings::allowsAnyProduct(content) && content.context.value(u"symbol").trimmed().isEmpty())
        issues.append(QStringLiteral("请选择交易产品"));
    const QString scope = content.context.value(u"productScope");
    if (scope != u"fixed" && scope != u"any")
        issues.append(QStringLiteral("产品适用范围无效"));
}

void parameterRows(const CompositionContent &content, QStringList &issues)
{
    for (const CompositionParameter &parameter : content.parameters) {
        if (!isValidCompositionValue(parameter.type, parameter.value))
            issues.append(parameter.label + QStringLiteral("：默认值无效"));
        // The range and the use of a parameter matter only for optimisation; its value is checked
        // above in either case.
        if (!parameter.optimize)
            continue;
        if (CompositionIssues::invalidRange(parameter))
            issues.append(parameter.label + QStringLiteral("：优化范围或步长无效"));
        if (!CompositionReferences::parameterUsed(content, parameter.id))
            issues.append(parameter.label + QStringLiteral("：未引用的参数不能优化"));
    }
}

void wireRows(const CompositionContent &content, QStringList &issues)
{
    // The first node of each id, as lookups by id find it.
    QHash<QString, const CompositionNode *> byId;
    byId.reserve(content.nodes.size());
    // Runs backwards because insert() replaces an earlier entry, which leaves the first node of a
    // repeated id in the hash.
    for (qsizetype i = content.nodes.size() - 1; i >= 0; --i)
        byId.insert(content.nodes[i].id, &content.nodes[i]);
    // A node's ports are worked out once, not once per wire into it.
    QHash<const CompositionNode *, CompositionSpec> specs;
    // Holds the target ports met so far. The second and each later wire into a port appends the
    // same sentence, and issues() reduces these to one.
    QSet<std::pair<QString, QString>> seen;
    seen.reserve(content.wires.size());
    for (const CompositionWire &wire : content.wires) {
        const std::pair<QString, QString> port{wire.to, wire.input};
        if (seen.contains(port))
            issues.append(QStringLiteral("同一输入端口有多条连线"));
        seen.insert(port);
        const CompositionNode *target = byId.value(wire.to);
        // A wire whose target node is missing gets this sentence and the one about the target
        // port; a missing source alone gets just this one.
        if (!byId.contains(wire.from) || !target)
            issues.append(QStringLiteral("存在悬空连线"));
        auto spec = target ? specs.constFind(target) : specs.constEnd();
        // The node's address can serve as the key because content is not changed while the wires
        // are walked.
        if (target && spec == specs.constEnd())
            spec = specs.insert(target, target->spec());
        if (!target || !spec->input(wire.input))
            issues.append(QStringLiteral("连线的目标端口不存在"));
    }
    if (CompositionGraph::hasCycle(content, content.wires))
        issues.append(QStringLiteral("存在未经过延迟节点的循环依赖"));
}

void accountRows(const CompositionContent &content, QStringList &issues)
{
    const CompositionTextMap &context = content.context;
    // The account setting is optional: without the key nothing is checked.
    if (context.contains(u"backtestAccount")) {
        // An exception from reading the account becomes a sentence, so it does not leave issues().
        try {
            const std::optional<QString> message = CompositionContextConfiguration::backtestAccount(context)
                                                       ->allocationError(context.value(u"initialCash"));
            if (message)
                issues.append(*message);
        } catch (const std::exception &) {
            issues.append(QStringLiteral("回测账户配置无效"));
        }
    }
    const QString capitalModel = context.value(u"capitalModel");
    // The margin checks apply to linear_margin alone. The cash model skips them, and any other
    // model text is reported as invalid.
    if (capitalModel == u"linear_margin") {
        if (context.value(u"accountMode") != u"margin")
            issues.append(QStringLiteral("启用杠杆比例下单需选择保证金账户"));
        if (const std::optional<QString> message =
                QuantMarginSizing::error(context.value(u"leverage"), context.value(u"entryPercent")))
            issues.append(*message);
    } else if (capitalModel != u"cash") {
        issues.append(QStringLiteral("资金模型无效"));
    }
    if (const std::optional<QString> message = QuantBacktestFee::bpsError(context.value(u"feeBps")))
        issues.append(*message);
    for (const QString &key : {QStringLiteral("initialCash"), QStringLiteral("slippageBps")}) {
        // Zero passes for both amounts. The sentence starts with the setting's key, so the two
        // stay apart when repeats are removed.
        const std::optional<double> value = CompositionNumber::readFinite(context.value(key));
        if (!value || *value < 0)
            issues.append(key + QStringLiteral("：请输入非负数值"));
    }
    if (!CompositionTimeframes::isTimeframe(context.value(u"timeframe")))
        issues.append(QStringLiteral("周期不在当前支持的编辑范围"));
    if (context.value(u"trigger") != u"bar_close")
        issues.append(QStringLiteral("当前仅支持 K 线收盘触发"));
}

} // namespace

// Reads the bounds and the step as finite numbers, then applies the rules of the type, and last
// compares the parameter's value with the bounds. The first rule broken settles the answer.
bool CompositionIssues::invalidRange(const CompositionParameter &parameter)
{
    const std::optional<double> minimum = CompositionNumber::readFinite(parameter.minimum);
    const std::optional<double> maximum = CompositionNumber::readFinite(parameter.maximum);
    const std::optional<double> step = CompositionNumber::readFinite(parameter.step);
    // The missing readings are tested first, as the comparisons after them dereference the
    // optionals. Equal bounds pass, a step of zero does not.
    if (!minimum || !maximum || !step || *minimum > *maximum || *step <= 0)
        return true;
    const auto fractional = [](double value) { return std::trunc(value) != value; };
    // An integer parameter needs whole numbers from 1 up: 1 to 10 by 0.5 is refused here, while a
    // type other than integer or bool may have that range.
    if (parameter.type == u"integer" && (*minimum < 1 || fractional(*minimum) || fractional(*maximum) || fractional(*step)))
        return true;
    // A bool has no range to step through, so marking one for optimisation is always reported.
    if (parameter.type == u"bool")
        return true;
    const std::optional<double> value = CompositionNumber::read(parameter.value);
    // The value may equal either bound and need not lie on a step: with 1 to 9 by 2, a value of 4
    // passes.
    return !value || *value < *minimum || *value > *maximum;
}

QStringList CompositionIssues::issues(const StrategyComposition &document)
{
    return issues(document.content(), document.hasPendingSource());
}

QStringList CompositionIssues::issues(const CompositionContent &content, bool pendingSource,
                                      CompositionNodeIssueMemo *memo)
{
    QStringList issues = CompositionExtendedIssues::extendedIssues(content);
    compositionRows(content, pendingSource, issues);
    parameterRows(content, issues);
    // Both branches run CompositionNodeChecks and append in node order, so a memo saves work
    // without changing the list.
    if (memo) {
        issues.append(memo->nodeIssues(content));
    } else {
        for (const CompositionNode &node : content.nodes)
            CompositionNodeChecks::check(content, node, issues);
    }
    issues.append(CompositionProtectionIssues::protectionIssues(content));
    wireRows(content, issues);
    accountRows(content, issues);
    // The first of equal sentences stays, so its place is set by the earliest group that reports
    // it. Two nodes with the same label and the same problem end up as one sentence.
    issues.removeDuplicates();
    return issues;
}

} // namespace tavrin
