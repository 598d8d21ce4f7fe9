#include "app/modules/home/workbench/strategy/graph/composition_graph.h"

#include <QHash>
#include <QList>
#include <QSet>

#include <utility>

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
    // candidate a form offers). Ids are numbered once (a node's id first,
    // then ids that only wires name, which a walk passes through as well)
    // and the walk runs on the numbers: hashing ids at every step was most
    // of the issue check of an edit.
    CycleSearch(const CompositionContent &content, const QList<CompositionWire> &wires)
    {
        numbers_.reserve(content.nodes.size() + wires.size());
        QList<bool> delay;
        for (const CompositionNode &node : content.nodes) {
            if (!numbers_.contains(node.id)) {
                numbers_.insert(node.id, int(delay.size()));
                delay.append(node.kind == u"delay");
            }
        }
        const auto number = [this, &delay](const QString &id) {
            const auto found = numbers_.constFind(id);
            if (found != numbers_.constEnd())
                return *found;
            const int added = int(delay.size());
            numbers_.insert(id, added);
            delay.append(false);
            return added;
        };
        QList<std::pair<int, int>> counted;
        counted.reserve(wires.size());
        for (const CompositionWire &wire : wires) {
            const int from = number(wire.from);
            const int to = number(wire.to);
            if (!delay[to])
                counted.append({from, to});
        }
        // The wires of each source side by side, in their order.
        first_.fill(0, delay.size() + 1);
        for (const auto &[from, to] : std::as_const(counted))
            ++first_[from + 1];
        for (qsizetype i = 1; i < first_.size(); ++i)
            first_[i] += first_[i - 1];
        next_.resize(counted.size());
        QList<int> filled = first_;
        for (const auto &[from, to] : std::as_const(counted))
            next_[filled[from]++] = to;
        state_.fill(Unseen, delay.size());
    }

    bool visit(const QString &id) { return visit(numbers_.value(id)); }

private:
    enum State : char { Unseen, OnPath, Finished };

    bool visit(int at)
    {
        if (state_[at] == OnPath)
            return true;
        if (state_[at] == Finished)
            return false;
        state_[at] = OnPath;
        for (int i = first_[at]; i < first_[at + 1]; ++i) {
            if (visit(next_[i]))
                return true;
        }
        state_[at] = Finished;
        return false;
    }

    QHash<QString, int> numbers_;
    QList<int> first_;
    QList<int> next_;
    QList<State> state_;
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
