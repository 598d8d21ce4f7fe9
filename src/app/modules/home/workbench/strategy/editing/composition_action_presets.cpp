/*
 * Turns a preset name into an entry or exit node that is already configured. The name is first
 * split into kind and side, then a single change inserts the node with its catalogue defaults and
 * writes the preset's settings and label over them. Because everything happens in one change, the
 * node never appears in the document half configured.
 */
#include "app/modules/home/workbench/strategy/editing/composition_action_presets.h"

#include "app/modules/home/workbench/strategy/catalogue/composition_catalogue.h"
#include "app/modules/home/workbench/strategy/document/composition_limits.h"
#include "app/modules/home/workbench/strategy/document/strategy_composition.h"
#include "app/modules/home/workbench/strategy/editing/composition_node_editing.h"
#include "app/utils/errors/exceptions.h"

namespace tavrin {
namespace {

QString presetLabel(const QString &preset, const QString &kind)
{
    if (preset == u"short")
        return QStringLiteral("开空仓");
    if (preset == u"addLong")
        return QStringLiteral("多头加仓");
    if (preset == u"addShort")
        return QStringLiteral("空头加仓");
    if (preset == u"reduceLong")
        return QStringLiteral("多头减仓");
    if (preset == u"reduceShort")
        return QStringLiteral("空头减仓");
    if (preset == u"closeShort")
        return QStringLiteral("平空仓");
    // Reached by any name not listed above, which then carries the catalogue label of its kind.
    return compositionSpec(kind).label;
}

} // namespace

CompositionNodeId CompositionActionPresets::addActionPreset(StrategyComposition &document, const QString &preset)
{
    // Names are matched exactly, and one that matches nothing becomes a long entry. "reduceShort"
    // is in both tests, so it gives an "exit" with side "short", then closeMode "percent" and the
    // label "空头减仓".
    const bool exit = preset == u"reduceLong" || preset == u"reduceShort" || preset == u"closeShort";
    const bool shortSide =
        preset == u"short" || preset == u"addShort" || preset == u"reduceShort" || preset == u"closeShort";
    const QString kind = exit ? QStringLiteral("exit") : QStringLiteral("entry");
    QString id;
    document.change([&](CompositionState &state) {
        // Checked here because the insert step itself has no limit. It comes first, so nothing has
        // been touched when it throws.
        if (state.content.nodes.size() >= CompositionLimits::kMaxNodes)
            throw StateError(QStringLiteral("最多 200 个节点"));
        id = CompositionNodeEditing::insert(state, kind);
        // Looked up after the insert, since appending to the node list can move its elements in
        // memory.
        CompositionNode &node = CompositionNodeEditing::existing(state, id);
        node.settings.insert(QStringLiteral("side"), shortSide ? QStringLiteral("short") : QStringLiteral("long"));
        // The prefix covers both sides, so "addLong" and "addShort" share this setting, as the two
        // reduce presets share the one below.
        if (preset.startsWith(u"add"))
            node.settings.insert(QStringLiteral("entryMode"), QStringLiteral("add"));
        if (preset.startsWith(u"reduce"))
            node.settings.insert(QStringLiteral("closeMode"), QStringLiteral("percent"));
        node.label = presetLabel(preset, kind);
    });
    return CompositionNodeId(id);
}

} // namespace tavrin
