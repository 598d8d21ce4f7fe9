#include "app/modules/home/widgets/quant/controllers/composition_changed_cards.h"

#include <QHash>
#include <QList>

namespace tavrin {

namespace {

// Whether two lists hold the same shared data (not merely equal data).
template <typename List> bool holdsSameListData(const List &a, const List &b)
{
    return a.size() == b.size() && (a.isEmpty() || &*a.begin() == &*b.begin());
}

bool sameCardSource(const CompositionNode &a, const CompositionNode &b)
{
    return a.id == b.id && a.kind == b.kind && a.label == b.label && a.settings == b.settings && a.literals == b.literals;
}

// Each node's wires, in and out, in wire order.
QHash<QString, QList<CompositionWire>> wiresByNode(const QList<CompositionWire> &wires)
{
    QHash<QString, QList<CompositionWire>> touching;
    touching.reserve(wires.size());
    for (const CompositionWire &wire : wires) {
        touching[wire.to].append(wire);
        if (wire.from != wire.to)
            touching[wire.from].append(wire);
    }
    return touching;
}

} // namespace

std::optional<QSet<QString>> compositionChangedCards(const CompositionContent &before, const CompositionContent &now)
{
    if (!holdsSameListData(before.parameters, now.parameters) || !holdsSameListData(before.functions, now.functions)
        || !holdsSameListData(before.context, now.context))
        return std::nullopt;
    QSet<QString> changed;
    QHash<QString, const CompositionNode *> earlier;
    earlier.reserve(before.nodes.size());
    for (const CompositionNode &node : before.nodes)
        earlier.insert(node.id, &node);
    for (const CompositionNode &node : now.nodes) {
        const CompositionNode *was = earlier.value(node.id);
        if (!was || !sameCardSource(*was, node))
            changed.insert(node.id);
    }
    if (!holdsSameListData(before.wires, now.wires)) {
        const QHash<QString, QList<CompositionWire>> then = wiresByNode(before.wires);
        const QHash<QString, QList<CompositionWire>> after = wiresByNode(now.wires);
        for (const CompositionNode &node : now.nodes) {
            if (then.value(node.id) != after.value(node.id))
                changed.insert(node.id);
        }
    }
    if (changed.isEmpty())
        return changed;
    // What a changed node feeds describes it: changed too, and so on down.
    QHash<QString, QList<QString>> feeds;
    for (const CompositionWire &wire : now.wires)
        feeds[wire.from].append(wire.to);
    QList<QString> open(changed.cbegin(), changed.cend());
    while (!open.isEmpty()) {
        const QString id = open.takeLast();
        for (const QString &fed : feeds.value(id)) {
            if (!changed.contains(fed)) {
                changed.insert(fed);
                open.append(fed);
            }
        }
    }
    return changed;
}

} // namespace tavrin
