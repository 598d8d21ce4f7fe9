#include "app/modules/home/widgets/quant/controllers/composition_changed_cards.h"

#include <QList>

#include <functional>

namespace tavrin {

namespace {

// Walks two lists in step, pairing equal items in order. Where they part,
// the nearest way to pair them again is taken: items of the list before
// removed, items of the list now added, or one replaced by another. Edits
// remove, append and replace items and keep the order of the others, so
// the pairs are what stayed; anything else leaves more items unpaired,
// never fewer than changed. Each unpaired item is told, with whether it is
// of the list now.
template <typename Item, typename Same, typename Tell>
void tellUnpaired(const QList<Item> &before, const QList<Item> &now, Same same, Tell tell)
{
    constexpr qsizetype reach = 16;
    qsizetype i = 0;
    qsizetype j = 0;
    while (i < before.size() && j < now.size()) {
        if (same(before[i], now[j])) {
            ++i;
            ++j;
            continue;
        }
        qsizetype removed = 1;
        while (removed < reach && i + removed < before.size() && !same(before[i + removed], now[j]))
            ++removed;
        if (removed < reach && i + removed < before.size()) {
            for (; removed > 0; --removed)
                tell(before[i++], false);
            continue;
        }
        qsizetype added = 1;
        while (added < reach && j + added < now.size() && !same(before[i], now[j + added]))
            ++added;
        if (added < reach && j + added < now.size()) {
            for (; added > 0; --added)
                tell(now[j++], true);
            continue;
        }
        tell(before[i++], false);
        tell(now[j++], true);
    }
    for (; i < before.size(); ++i)
        tell(before[i], false);
    for (; j < now.size(); ++j)
        tell(now[j], true);
}

} // namespace

std::optional<QSet<QString>> compositionKeptCards(const CompositionContent &before, const CompositionContent &now)
{
    if (!sharesListData(before.parameters, now.parameters) || !sharesListData(before.functions, now.functions)
        || !sharesListData(before.context, now.context))
        return std::nullopt;
    QSet<QString> changed;
    if (!sharesListData(before.nodes, now.nodes)) {
        tellUnpaired(before.nodes, now.nodes, std::mem_fn(&CompositionNode::sameApartFromPosition), [&changed](const CompositionNode &node, bool isNew) {
            if (isNew)
                changed.insert(node.id);
        });
    }
    if (!sharesListData(before.wires, now.wires)) {
        tellUnpaired(before.wires, now.wires, std::equal_to<CompositionWire>(), [&changed](const CompositionWire &wire, bool) {
            changed.insert(wire.from);
            changed.insert(wire.to);
        });
    }
    // What a changed node feeds describes it: changed too, and so on down.
    // Wires mostly run in the order they were drawn, downstream, so a pass
    // or two reaches everything.
    for (bool grew = !changed.isEmpty(); grew;) {
        grew = false;
        for (const CompositionWire &wire : now.wires) {
            if (changed.contains(wire.from) && !changed.contains(wire.to)) {
                changed.insert(wire.to);
                grew = true;
            }
        }
    }
    QSet<QString> kept;
    kept.reserve(now.nodes.size());
    for (const CompositionNode &node : now.nodes) {
        if (!changed.contains(node.id))
            kept.insert(node.id);
    }
    return kept;
}

} // namespace tavrin
