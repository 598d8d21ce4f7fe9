/*
 * Collects user-readable problems of a strategy composition instead of stopping at the first. The
 * context settings are checked first, then each function is compiled, then each node goes through
 * the rules for its kind. All three steps append to one list, so its order is the order of the
 * checks. Node rules look beyond the node itself, to its wiring, the data sources and the context.
 */
#include "app/modules/home/workbench/strategy/validation/composition_extended_issues.h"

#include "app/modules/home/workbench/strategy/bindings/composition_data_bindings.h"
#include "app/modules/home/workbench/strategy/catalogue/composition_choices.h"
#include "app/modules/home/workbench/strategy/catalogue/composition_timeframes.h"
#include "app/modules/home/workbench/strategy/graph/composition_graph.h"
#include "app/modules/home/workbench/strategy/graph/composition_number.h"
#include "app/modules/home/workbench/strategy/graph/composition_references.h"
#include "app/modules/home/workbench/strategy/graph/composition_values.h"
#include "app/modules/home/workbench/strategy/validation/composition_issue_text.h"
#include "app/modules/home/workbench/strategy/validation/contract_quantity_rule.h"
#include "app/utils/errors/exceptions.h"

namespace tavrin {
namespace {

using Text = CompositionIssueText;

// Applies the rules to one node at a time. It holds references to the composition and the issue
// list, so both must outlive it; the composition is only read.
class NodeRules {
public:
    NodeRules(const CompositionContent &content, QStringList &issues) : content_(content), issues_(issues) {}

    // The rules do not exclude each other, so one node can add several issues. Node kinds not
    // named here pass without any.
    void check(const CompositionNode &node)
    {
        const QString &kind = node.kind;
        // Cancelling orders counts as an action but not as a trade: it needs a product and a
        // trigger mode, but no data source, order type or valid side.
        const bool action = kind == u"entry" || kind == u"exit" || kind == u"cancelOrders";
        const bool trade = kind == u"entry" || kind == u"exit";
        if (kind == u"function")
            function(node);
        if (kind == u"bars")
            bars(node);
        if (kind == u"quotes")
            quotes(node);
        if ((action || kind == u"position") && !anyProduct() && symbol(node).isEmpty())
            report(node, QStringLiteral("产品不能为空"));
        if ((trade || kind == u"position") && !isOneOf(setting(node, u"side"), {u"long", u"short"}))
            report(node, QStringLiteral("多空方向无效"));
        // Any account mode other than margin rules out a short side, also on a node that cancels
        // orders, although its side is not otherwise checked.
        if ((action || kind == u"position") && setting(node, u"side") == u"short"
            && content_.context.value(u"accountMode") != u"margin")
            report(node, QStringLiteral("做空须在策略上下文选择保证金账户"));
        if (trade && !hasDataSource(node))
            report(node, QStringLiteral("交易产品必须有对应数据源"));
        if (action && !isOneOf(setting(node, u"triggerMode"), {u"rising_edge", u"each_bar"}))
            report(node, QStringLiteral("触发方式无效"));
        if (kind == u"cancelOrders")
            cancel(node);
        if (trade)
            order(node);
        if (kind == u"entry")
            entry(node);
        if (kind == u"exit")
            exit(node);
    }

private:
    static QString setting(const CompositionNode &node, QStringView key) { return node.settings.value(key); }
    QString resolved(const CompositionNode &node, QStringView key) const
    {
        return CompositionReferences::resolved(content_, node, key);
    }
    bool anyProduct() const { return CompositionDataBindings::allowsAnyProduct(content_); }
    QString symbol(const CompositionNode &node) const { return CompositionDataBindings::sourceSymbol(content_, node); }
    bool productPresent(const CompositionNode &node) const { return anyProduct() || !symbol(node).isEmpty(); }
    bool wired(const CompositionNode &node, QStringView input) const
    {
        return CompositionGraph::incoming(content_, node.id, input) != nullptr;
    }
    void report(const CompositionNode &node, const QString &sentence) { issues_.append(Text::node(node, sentence)); }

    // The node keeps a copy of the signature it was set up with. When the function's signature
    // changes, the copy no longer matches and the node is reported until it is updated.
    void function(const CompositionNode &node)
    {
        const CompositionFunction *function = content_.function(setting(node, u"functionId"));
        if (!function || setting(node, u"signature") != function->signature())
            report(node, QStringLiteral("请选择有效函数或更新签名"));
    }

    void bars(const CompositionNode &node)
    {
        if (!productPresent(node) || !CompositionTimeframes::isBarTimeframe(CompositionDataBindings::sourceTimeframe(content_, node)))
            report(node, QStringLiteral("数据产品或周期无效"));
        if (setting(node, u"alignment") != u"latest_closed"
            || !isValidCompositionValue(u"integer", resolved(node, u"maxAgeSeconds")))
            report(node, QStringLiteral("须使用已收盘数据及正整数最大延迟秒数"));
    }

    void quotes(const CompositionNode &node)
    {
        if (!productPresent(node) || CompositionDataBindings::sourceTimeframe(content_, node) != u"rt"
            || !isValidCompositionValue(u"integer", resolved(node, u"maxAgeSeconds")))
            report(node, QStringLiteral("实时报价产品或最大延迟无效"));
    }

    // A source matches by its symbol alone, whatever its timeframe. Two empty symbols also match,
    // which matters where any product is allowed and nodes may have none.
    bool hasDataSource(const CompositionNode &node) const
    {
        const QString own = symbol(node);
        for (const CompositionNode &source : content_.nodes) {
            if ((source.kind == u"bars" || source.kind == u"quotes") && symbol(source) == own)
                return true;
        }
        return false;
    }

    void cancel(const CompositionNode &node)
    {
        const QString scope = setting(node, u"scope");
        if (!isOneOf(scope, {u"all", u"symbol", u"tag"}))
            report(node, QStringLiteral("撤单范围无效"));
        if (scope == u"tag" && setting(node, u"orderTag").trimmed().isEmpty())
            report(node, QStringLiteral("撤单须填写订单标签"));
    }

    // Checks the type and lifetime of an order, then its two prices. Each price goes to both
    // helpers with the same flag, and just one of them acts on it: for a limit order, limitPrice
    // must be valid and stopPrice must be neither wired nor given as a literal.
    void order(const CompositionNode &node)
    {
        const QString type = setting(node, u"orderType");
        const QString timeInForce = setting(node, u"timeInForce");
        if (!isOneOf(type, {u"market", u"limit", u"stop", u"stop_limit"}))
            report(node, QStringLiteral("订单类型无效"));
        if (!isOneOf(timeInForce, {u"GTC", u"DAY", u"IOC", u"FOK", u"BARS"}))
            report(node, QStringLiteral("订单有效期无效"));
        if (timeInForce == u"BARS" && !isValidCompositionValue(u"integer", resolved(node, u"validBars")))
            report(node, QStringLiteral("过期根数须为正整数"));
        // A stop order waits for its trigger, while IOC and FOK demand execution at once or
        // cancellation, so the two cannot be combined.
        if (isOneOf(type, {u"stop", u"stop_limit"}) && isOneOf(timeInForce, {u"IOC", u"FOK"}))
            report(node, QStringLiteral("条件触发订单不能使用 IOC/FOK"));
        const bool usesLimit = isOneOf(type, {u"limit", u"stop_limit"});
        const bool usesStop = isOneOf(type, {u"stop", u"stop_limit"});
        usedPrice(node, usesLimit, QStringLiteral("limitPrice"), QStringLiteral("限价"));
        usedPrice(node, usesStop, QStringLiteral("stopPrice"), QStringLiteral("触发价"));
        unusedPrice(node, usesLimit, QStringLiteral("limitPrice"));
        unusedPrice(node, usesStop, QStringLiteral("stopPrice"));
    }

    // The text of an unwired input: its literal, else the resolved setting.
    QString inputText(const CompositionNode &node, const QString &input) const
    {
        // A literal wins over the setting even when it is empty, so an emptied literal is judged
        // as empty text and does not fall back.
        const QString *literal = node.literals.find(input);
        return literal ? *literal : resolved(node, input);
    }

    void usedPrice(const CompositionNode &node, bool used, const QString &input, const QString &name)
    {
        // A wired price comes from another node, so the literal or setting behind it is not
        // judged.
        if (!used || wired(node, input))
            return;
        const QString text = inputText(node, input);
        const std::optional<double> value = CompositionNumber::read(text);
        // The value is dereferenced only after the text has passed as a price, so whatever counts
        // as a valid price must also be readable by CompositionNumber::read.
        if (!isValidCompositionValue(u"price", text) || *value <= 0)
            report(node, name + QStringLiteral("须为正数或有效价格输入"));
    }

    // Only a wire or a literal counts as a leftover. A plain setting under the same key is
    // tolerated, so a price setting may stay when the order type changes.
    void unusedPrice(const CompositionNode &node, bool used, const QString &input)
    {
        if (!used && (wired(node, input) || node.literals.contains(input)))
            report(node, QStringLiteral("当前订单类型不使用 ") + input + QStringLiteral("，请解除该输入或更换订单类型"));
    }

    void entry(const CompositionNode &node)
    {
        const QString mode = setting(node, u"entryMode");
        if (!isOneOf(mode, {u"open", u"add"}))
            report(node, QStringLiteral("开仓方式无效"));
        // The limit on additions matters only in "add" mode; with "open" its value is ignored.
        if (mode == u"add" && !isValidCompositionValue(u"integer", resolved(node, u"maxAdds")))
            report(node, QStringLiteral("加仓次数须为正整数"));
    }

    void exit(const CompositionNode &node)
    {
        const QString mode = setting(node, u"closeMode");
        if (!isOneOf(mode, {u"all", u"quantity", u"percent"}))
            report(node, QStringLiteral("减仓方式无效"));
        if (mode == u"percent") {
            const std::optional<double> percent = CompositionNumber::readFinite(resolved(node, u"closePercent"));
            // The upper end is included: 100 passes, while 0, 100.5 and text that is not a finite
            // number are reported.
            if (!percent || *percent <= 0 || *percent > 100)
                report(node, QStringLiteral("减仓比例须为 (0,100]"));
        }
        // A wired quantity is accepted without looking at its value. Outside "quantity" mode the
        // same wire, or a literal, is itself the problem, as it would have no effect.
        const bool quantityWired = wired(node, u"quantity");
        if (mode == u"quantity" && !quantityWired
            && !ContractQuantityRule::isPositiveContractQuantity(inputText(node, QStringLiteral("quantity"))))
            report(node, QStringLiteral("减仓合约数量须为正整数"));
        if (mode != u"quantity" && (quantityWired || node.literals.contains(u"quantity")))
            report(node, QStringLiteral("数量输入只在按数量减仓时生效，请切换模式或解除输入"));
    }

    const CompositionContent &content_;
    QStringList &issues_;
};

} // namespace

QStringList CompositionExtendedIssues::extendedIssues(const CompositionContent &content)
{
    QStringList issues;
    const CompositionTextMap &context = content.context;
    // A missing account mode counts as "cash" and a missing position mode as "net", so neither is
    // reported. The main timeframe has no such default.
    if (!isOneOf(context.value(u"accountMode", QStringLiteral("cash")), {u"cash", u"margin"}))
        issues.append(QStringLiteral("账户模式无效"));
    if (!isOneOf(context.value(u"positionMode", QStringLiteral("net")), {u"net", u"hedge"}))
        issues.append(QStringLiteral("持仓模式无效"));
    if (!CompositionTimeframes::isTimeframe(context.value(u"timeframe")))
        issues.append(QStringLiteral("主周期无效"));
    for (const CompositionFunction &function : content.functions) {
        // Compiling serves only to find errors, and the result is dropped. Catching inside the
        // loop lets the remaining functions and the nodes still be checked after one fails.
        try {
            function.compile();
        } catch (const TavrinException &failure) {
            issues.append(function.name + QStringLiteral("：") + failure.toString());
        }
    }
    // The rules write straight into the list that is returned, so node issues follow those of the
    // context and functions, in the order of the nodes.
    NodeRules rules(content, issues);
    for (const CompositionNode &node : content.nodes)
        rules.check(node);
    return issues;
}

} // namespace tavrin
