#include "app/modules/home/workbench/strategy/graph/composition_graph.h"

#include <QHash>
#include <QSet>

namespace tavrin {
namespace {

bool entersDelay(const CompositionContent &content, const CompositionWire &wire)
{
    const CompositionNode *target = content.node(wire.to);
    return target && target->kind == u"delay";
}

class CycleSearch {
public:
    // The wires that count, grouped by their source once, so that the walk
    // is linear in nodes and wires (the connection check runs it for every
    // candidate a form offers).
    CycleSearch(const CompositionContent &content, const QList<CompositionWire> &wires)
    {
        QHash<QString, qsizetype> first;
        first.reserve(content.nodes.size());
        for (qsizetype i = content.nodes.size() - 1; i >= 0; --i)
            first.insert(content.nodes[i].id, i);
        for (const CompositionWire &wire : wires) {
            const auto target = first.constFind(wire.to);
            if (target == first.constEnd() || content.nodes[*target].kind != u"delay")
                next_[wire.from].append(wire.to);
        }
    }

    bool visit(const QString &id)
    {
        if (path_.contains(id))
            return true;
        if (finished_.contains(id))
            return false;
        path_.insert(id);
        for (const QString &to : next_.value(id)) {
            if (visit(to))
                return true;
        }
        path_.remove(id);
        finished_.insert(id);
        return false;
    }

private:
    QHash<QString, QStringList> next_;
    QSet<QString> path_;
    QSet<QString> finished_;
};

// Depth first: a newly reached node is walked before the next wire.
void walkDownstream(const CompositionContent &content, const QString &id, QStringList &reached)
{
    for (const CompositionWire &wire : content.wires) {
        if (wire.from != id || entersDelay(content, wire) || reached.contains(wire.to))
            continue;
        reached.append(wire.to);
        walkDownstream(content, wire.to, reached);
    }
}

} // namespace

const CompositionWire *CompositionGraph::incoming(const CompositionContent &content, QStringView nodeId,
                                                  QStringView input)
{
    for (const CompositionWire &wire : content.wires) {
        if (wire.to == nodeId && wire.input == input)
            return &wire;
    }
    return nullptr;
}

bool CompositionGraph::hasCycle(const CompositionContent &content, const QList<CompositionWire> &wires)
{
    CycleSearch search(content, wires);
    for (const CompositionNode &node : content.nodes) {
        if (search.visit(node.id))
            return true;
    }
    return false;
}

QStringList CompositionGraph::blockedSources(const CompositionContent &content, const QString &nodeId)
{
    QStringList blocked{nodeId};
    const CompositionNode *node = content.node(nodeId);
    if (node && node->kind == u"delay")
        return blocked;
    walkDownstream(content, nodeId, blocked);
    return blocked;
}

} // namespace tavrin
