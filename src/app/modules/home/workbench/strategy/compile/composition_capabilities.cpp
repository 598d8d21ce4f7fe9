/*
 * Scans a composition's context, data bindings and nodes and turns the engine features they call
 * for into tokens. Each rule is a yes-or-no condition handed to `add`, which keeps the list free
 * of repeats and in order of first addition. `requiredCapabilities` starts from the list of
 * `extendedCapabilities` and appends the results of its own rules, so moving a rule in either
 * method can change the order of the output.
 */
#include "app/modules/home/workbench/strategy/compile/composition_capabilities.h"

#include "app/modules/home/workbench/strategy/bindings/composition_data_bindings.h"
#include "app/modules/home/workbench/strategy/catalogue/composition_choices.h"
#include "app/modules/home/workbench/strategy/graph/composition_graph.h"

#include <QSet>

namespace tavrin {
namespace {

// Stops at the first node that passes; content without nodes gives false.
bool any(const CompositionContent &content, const std::function<bool(const CompositionNode &)> &test)
{
    for (const CompositionNode &node : content.nodes) {
        if (test(node))
            return true;
    }
    return false;
}

// An input counts as fed by an incoming connection or by a literal stored on the node itself.
bool fed(const CompositionContent &content, const CompositionNode &node, QStringView input)
{
    return CompositionGraph::incoming(content, node.id, input) || node.literals.contains(input);
}

// A token already in the list is skipped, so it keeps the place of its first addition.
void add(QStringList &tokens, bool condition, const QString &token)
{
    if (condition && !tokens.contains(token))
        tokens.append(token);
}

} // namespace

QStringList CompositionCapabilities::extendedCapabilities(const CompositionContent &content)
{
    const QString symbol = content.context.value(u"symbol");
    const QString timeframe = content.context.value(u"timeframe");
    // Both sets start with the context's own value, so a size above 1 means some binding departs
    // from it. With a context of BTC on 1h and one binding of BTC on 4h, `symbols` stays at 1 and
    // `timeframes` grows to 2: that gives the multi-timeframe and as-of tokens, but not by itself
    // the multi-instrument one.
    QSet<QString> symbols{symbol};
    QSet<QString> timeframes{timeframe};
    bool asOf = false;
    for (const CompositionTextMap &binding : CompositionDataBindings::dataBindings(content)) {
        symbols.insert(binding.value(u"symbol"));
        timeframes.insert(binding.value(u"timeframe"));
        asOf = asOf || binding.value(u"symbol") != symbol || binding.value(u"timeframe") != timeframe;
    }
    // Catches an action whose source symbol differs from the context's even when no binding brings
    // in a second symbol.
    const bool actionElsewhere = any(content, [&](const CompositionNode &node) {
        return node.isAction() && CompositionDataBindings::sourceSymbol(content, node) != symbol;
    });
    QStringList tokens;
    add(tokens, symbols.size() > 1 || actionElsewhere, QStringLiteral("desk.multi-instrument/1"));
    add(tokens, timeframes.size() > 1, QStringLiteral("desk.multi-timeframe/1"));
    add(tokens, asOf, QStringLiteral("desk.asof-data/1"));
    add(tokens, any(content, [](const CompositionNode &node) { return node.isAction() && node.settings.value(u"side") == u"short"; }),
        QStringLiteral("desk.short-selling/1"));
    add(tokens, any(content, [](const CompositionNode &node) { return node.kind == u"entry" && node.settings.value(u"entryMode") == u"add"; }),
        QStringLiteral("desk.pyramiding/1"));
    // Tested against "all" rather than for named partial modes, so any other value asks for the
    // token; the order type below is tested against "market" in the same way.
    add(tokens, any(content, [](const CompositionNode &node) { return node.kind == u"exit" && node.settings.value(u"closeMode") != u"all"; }),
        QStringLiteral("desk.partial-exit/1"));
    add(tokens, any(content, [](const CompositionNode &node) {
            return (node.kind == u"entry" || node.kind == u"exit") && node.settings.value(u"orderType") != u"market";
        }),
        QStringLiteral("desk.pending-orders/1"));
    add(tokens, content.context.value(u"capitalModel") == u"linear_margin", QStringLiteral("desk.linear-margin/1"));
    add(tokens, any(content, [](const CompositionNode &node) { return node.kind == u"cancelOrders"; }),
        QStringLiteral("desk.cancel-orders/1"));
    add(tokens, content.context.value(u"positionMode") == u"hedge", QStringLiteral("desk.hedge-positions/1"));
    add(tokens, any(content, [](const CompositionNode &node) { return node.kind == u"function"; }),
        QStringLiteral("desk.typed-function/1"));
    add(tokens, any(content, [](const CompositionNode &node) { return node.isAction(); }),
        QStringLiteral("desk.order-trigger/1"));
    return tokens;
}

QStringList CompositionCapabilities::requiredCapabilities(const CompositionContent &content)
{
    QStringList tokens = extendedCapabilities(content);
    add(tokens, any(content, [](const CompositionNode &node) { return node.kind == u"quotes"; }),
        QStringLiteral("signals.multisource/1"));
    // Nodes of kinds atr, scale, atr give "desk.atr/1" and then "desk.scale/1"; the second atr
    // adds nothing.
    for (const CompositionNode &node : content.nodes) {
        add(tokens, isOneOf(node.kind, {u"atr", u"highest", u"lowest", u"scale", u"account", u"position", u"riskSize", u"consecutive"}),
            QStringLiteral("desk.") + node.kind + QStringLiteral("/1"));
    }
    // The input count comes from the node's spec: two inputs need no token, three do.
    add(tokens, any(content, [](const CompositionNode &node) {
            return (node.kind == u"and" || node.kind == u"or") && node.spec().inputs.size() > 2;
        }),
        QStringLiteral("desk.condition-group/1"));
    add(tokens, any(content, [](const CompositionNode &node) {
            return (node.kind == u"crossUp" || node.kind == u"crossDown")
                   && node.settings.value(u"type", QStringLiteral("price")) != u"price";
        }),
        QStringLiteral("desk.typed-cross/1"));
    add(tokens, any(content, [&](const CompositionNode &node) {
            if (node.kind != u"wait")
                return false;
            // Any mode but "expiry" needs the token outright. An expiry wait needs it only when
            // its retrigger setting is something other than "ignore", the value assumed when
            // unset, or when its cancel input is fed.
            if (node.settings.value(u"mode") != u"expiry")
                return true;
            return node.settings.value(u"retrigger", QStringLiteral("ignore")) != u"ignore" || fed(content, node, u"cancel");
        }),
        QStringLiteral("desk.temporal-window/1"));
    add(tokens, any(content, [&](const CompositionNode &node) { return node.kind == u"entry" && fed(content, node, u"quantity"); }),
        QStringLiteral("desk.dynamic-quantity/1"));
    add(tokens, any(content, [](const CompositionNode &node) {
            if (node.kind != u"entry")
                return false;
            // One mode other than "none" is enough, and an unset mode counts as "none".
            for (const QString &mode : {QStringLiteral("stopLossMode"), QStringLiteral("takeProfitMode"), QStringLiteral("trailingMode")}) {
                if (node.settings.value(mode, QStringLiteral("none")) != u"none")
                    return true;
            }
            return false;
        }),
        QStringLiteral("desk.protective-exit/1"));
    return tokens;
}

} // namespace tavrin
