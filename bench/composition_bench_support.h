#pragma once

// What the composition benches share: the composition at the editor's
// size limit, 200 nodes (20 bar sources, 60 EMAs, 60 crossings, 60
// condition groups of 7) and 600 wires, laid out, with one parameter; and a
// frame, the UI thread's processor time of an event and the loop's turn
// that updates and paints after it.

#include "app/modules/home/widgets/quant/composition_editor/composition_visual_section.h"
#include "app/modules/home/widgets/quant/composition_editor/quant_strategy_composition_editor.h"
#include "app/modules/home/widgets/quant/composition_editor/quant_strategy_condition_builder.h"
#include "app/modules/home/workbench/strategy/configuration/composition_parameter_editing.h"
#include "app/modules/home/workbench/strategy/document/strategy_composition.h"
#include "app/modules/home/workbench/strategy/draft/visual_strategy_document.h"
#include "app/modules/home/workbench/strategy/editing/composition_group_editing.h"
#include "app/modules/home/workbench/strategy/editing/composition_node_editing.h"
#include "app/modules/home/workbench/strategy/editing/composition_wire_editing.h"
#include "app/modules/home/workbench/strategy/layout/composition_auto_layout.h"

#include "bench_time_windows.h"

#include <QCoreApplication>
#include <QStringList>

#include <functional>
#include <memory>

namespace tavrin {

inline void benchTurn()
{
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
}

inline qint64 benchFrame(const std::function<void()> &event)
{
    const qint64 start = threadCpuNs();
    event();
    benchTurn();
    return threadCpuNs() - start;
}

// The composition editor over the draft at a stage, shown at 1920 x 1080
// and laid out, with what it readies at idle ready: it readies the views
// it has not shown yet a small step a turn after it opens, as a user
// looks at it before the next click.
inline std::unique_ptr<QuantStrategyCompositionEditor> openBenchEditor(VisualStrategyDocument &draft,
                                                                       const QString &stage)
{
    QuantStrategyCompositionEditor::Options options;
    options.document = &draft;
    options.stage = stage;
    options.onSave = []() -> QCoro::Task<void> { co_return; };
    auto editor = std::make_unique<QuantStrategyCompositionEditor>(std::move(options));
    editor->resize(1920, 1080);
    editor->show();
    benchTurn();
    if (CompositionVisualSection *section = editor->visualSection()) {
        for (int turn = 0; turn < 100000 && section->ruleView()->preparing(); ++turn)
            QCoreApplication::processEvents();
    }
    return editor;
}

inline void buildBenchGraph(StrategyComposition &composition)
{
    QStringList bars;
    QStringList emas;
    QStringList crosses;
    for (int i = 0; i < 20; ++i)
        bars << CompositionNodeEditing::add(composition, QStringLiteral("bars")).text();
    for (int i = 0; i < 60; ++i) {
        emas << CompositionNodeEditing::add(composition, QStringLiteral("ema")).text();
        CompositionWireEditing::connect(composition, CompositionNodeId(bars[i % 20]),
                                        CompositionPortId(QStringLiteral("close")), CompositionNodeId(emas.last()),
                                        CompositionPortId(QStringLiteral("price")));
    }
    for (int i = 0; i < 60; ++i) {
        crosses << CompositionNodeEditing::add(composition, QStringLiteral("crossUp")).text();
        CompositionWireEditing::connect(composition, CompositionNodeId(emas[i]),
                                        CompositionPortId(QStringLiteral("value")), CompositionNodeId(crosses.last()),
                                        CompositionPortId(QStringLiteral("a")));
        CompositionWireEditing::connect(composition, CompositionNodeId(emas[(i + 1) % 60]),
                                        CompositionPortId(QStringLiteral("value")), CompositionNodeId(crosses.last()),
                                        CompositionPortId(QStringLiteral("b")));
    }
    for (int i = 0; i < 60; ++i) {
        const QString group = CompositionNodeEditing::add(composition, QStringLiteral("and")).text();
        for (int n = 2; n < 7; ++n)
            CompositionGroupEditing::addGroupInput(composition, CompositionNodeId(group));
        const QList<CompositionPort> inputs = composition.node(group)->spec().inputs;
        for (int n = 0; n < 7; ++n)
            CompositionWireEditing::connect(composition, CompositionNodeId(crosses[(i + n) % 60]),
                                            CompositionPortId(QStringLiteral("result")), CompositionNodeId(group),
                                            CompositionPortId(inputs[n].name));
    }
    CompositionParameterEditing::addParameter(composition);
    CompositionAutoLayout::autoLayout(composition);
}

} // namespace tavrin
