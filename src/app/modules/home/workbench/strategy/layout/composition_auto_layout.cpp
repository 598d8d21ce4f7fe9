#include "app/modules/home/workbench/strategy/layout/composition_auto_layout.h"

#include "app/modules/home/workbench/strategy/document/strategy_composition.h"

#include <QHash>
#include <QSet>

#include <algorithm>

namespace tavrin {
namespace {

// Levels with memoisation over one layout run. A node met again on the path
// being followed (a loop) counts as level 0 for that path, so the walk ends
// on any graph.
class LevelWalk {
public:
    explicit LevelWalk(const CompositionContent &content) : content_(content) {}

    int level(const QString &id, QSet<QString> &path)
    {
        if (const auto known = levels_.constFind(id); known != levels_.cend())
            return *known;
        if (path.contains(id))
            return 0;
        const CompositionNode *node = content_.node(id);
        // A wire from a node that does not exist counts as a source of level
        // 0; a delay node's input comes from an earlier event.
        if (!node || node->kind == u"delay")
            return 0;
        int result = 0;
        bool sourced = false;
        path.insert(id);
        for (const CompositionWire &wire : content_.wires) {
            if (wire.to != id)
                continue;
            sourced = true;
            result = std::max(result, level(wire.from, path));
        }
        path.remove(id);
        result = sourced ? result + 1 : 0;
        levels_.insert(id, result);
        return result;
    }

private:
    const CompositionContent &content_;
    QHash<QString, int> levels_;
};

} // namespace

void CompositionAutoLayout::autoLayout(StrategyComposition &document)
{
    const CompositionContent &content = document.content();
    LevelWalk walk(content);
    QHash<int, double> nextY;
    QHash<QString, CompositionPoint> positions;
    for (const CompositionNode &node : content.nodes) {
        QSet<QString> path;
        const int level = walk.level(node.id, path);
        const double y = nextY.value(level, kTop);
        positions.insert(node.id, CompositionPoint{kLeft + kColumnWidth * level, y});
        const CompositionSpec spec = node.spec();
        nextY.insert(level, y + 145 + 24 * double(std::max(spec.inputs.size(), spec.outputs.size())));
    }
    document.changeUnrecorded([&positions](CompositionUnrecordedState &state) { state.placed = std::move(positions); });
}

} // namespace tavrin
