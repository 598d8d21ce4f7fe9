/*
 * Returns the messages of the node checks, rerunning a check when something it reads has changed.
 * Each call builds an entry per node from the node, its incoming wires and their source nodes,
 * compares it with the entry of the same id from the last call, and then replaces the old entries
 * with the new.
 */
#include "app/modules/home/workbench/strategy/validation/composition_node_issue_memo.h"

#include "app/modules/home/workbench/strategy/validation/composition_node_checks.h"

namespace tavrin {

QStringList CompositionNodeIssueMemo::nodeIssues(const CompositionContent &content)
{
    // Parameters are not part of an entry, so a change to one of them discards the messages of all
    // nodes.
    if (content.parameters != parameters_) {
        parameters_ = content.parameters;
        entries_.clear();
    }
    // The first node of each id, as lookups by id find it, and the wires
    // into each node in wire order.
    QHash<QString, qsizetype> firstNode;
    firstNode.reserve(content.nodes.size());
    for (qsizetype i = content.nodes.size() - 1; i >= 0; --i)
        firstNode.insert(content.nodes[i].id, i);
    QHash<QString, QList<CompositionWire>> into;
    for (const CompositionWire &wire : content.wires)
        into[wire.to].append(wire);

    QStringList issues;
    QHash<QString, Entry> kept;
    kept.reserve(content.nodes.size());
    for (const CompositionNode &node : content.nodes) {
        Entry entry{node, into.value(node.id), {}, {}};
        entry.sources.reserve(entry.incoming.size());
        for (const CompositionWire &wire : std::as_const(entry.incoming)) {
            const auto found = firstNode.constFind(wire.from);
            // A missing source is recorded as nullopt, so adding that node later makes the entry
            // differ and the check run again.
            entry.sources.append(found == firstNode.constEnd() ? std::nullopt
                                                                : std::optional<CompositionNode>(content.nodes[*found]));
        }
        const auto known = entries_.constFind(node.id);
        if (known != entries_.constEnd() && known->node == entry.node && known->incoming == entry.incoming
            && known->sources == entry.sources) {
            entry.issues = known->issues;
        } else {
            CompositionNodeChecks::check(content, node, entry.issues);
        }
        // Must come before the entry is moved into kept.
        issues.append(entry.issues);
        kept.insert(node.id, std::move(entry));
    }
    // Entries of nodes no longer in the content go away here.
    entries_ = std::move(kept);
    return issues;
}

} // namespace tavrin
