/*
 * Checks the node settings that the action presets produce, and that editing calls which change
 * nothing leave no trace in a composition. The first test adds each preset to an empty composition
 * and reads the new node back through the returned id. The second runs a series of edits without
 * effect and compares revision and undo stack at the end.
 */
#include "app/modules/home/workbench/strategy/strategy_test_support.h"
#include "app/modules/home/workbench/strategy/configuration/composition_context_configuration.h"
#include "app/modules/home/workbench/strategy/editing/composition_action_presets.h"
#include "app/modules/home/workbench/strategy/editing/composition_node_edit_application.h"
#include "app/modules/home/workbench/strategy/editing/composition_node_editing.h"

namespace tavrin {
namespace {

using test::q;

TEST(CompositionPresets, EachPresetMakesItsAction)
{
    struct Case {
        const char *preset, *kind, *side, *label, *entryMode, *closeMode;
    };
    const Case cases[] = {
        {"short", "entry", "short", "开空仓", "open", nullptr},
        {"addLong", "entry", "long", "多头加仓", "add", nullptr},
        {"addShort", "entry", "short", "空头加仓", "add", nullptr},
        {"reduceLong", "exit", "long", "多头减仓", nullptr, "percent"},
        {"reduceShort", "exit", "short", "空头减仓", nullptr, "percent"},
        {"closeShort", "exit", "short", "平空仓", nullptr, "all"},
    };
    for (const Case &c : cases) {
        // Each case gets its own composition, so nodes of earlier presets cannot influence the one
        // that is checked.
        StrategyComposition document(QStringLiteral("project_presets"));
        const CompositionNode &node = *document.node(CompositionActionPresets::addActionPreset(document, q(c.preset)).text());
        EXPECT_EQ(node.kind, q(c.kind)) << c.preset;
        EXPECT_EQ(node.settings.value(u"side"), q(c.side)) << c.preset;
        EXPECT_EQ(node.label, q(c.label)) << c.preset;
        // A null mode means that the setting is not checked for this case: entryMode goes with
        // entries and closeMode with exits.
        if (c.entryMode) {
            EXPECT_EQ(node.settings.value(u"entryMode"), q(c.entryMode)) << c.preset;
        }
        if (c.closeMode) {
            EXPECT_EQ(node.settings.value(u"closeMode"), q(c.closeMode)) << c.preset;
        }
    }
}

TEST(CompositionPresets, UnchangedDialogCopiesRecordNothing)
{
    StrategyComposition document = test::exampleComposition();
    const qint64 revision = document.revision();
    // The copy goes through JSON, as a separate object with equal content. Applying it must be
    // recognised as no change by comparing values, not objects.
    const StrategyComposition copy = StrategyComposition::restore(document.toJson());
    CompositionNodeEditApplication::applyNodeEdit(document, CompositionNodeId(QStringLiteral("up")), copy, revision,
                                                  true);
    CompositionContextConfiguration::applyConfiguration(document, copy, revision);
    CompositionContextConfiguration::configureProductScope(document, QStringLiteral("any"));
    // The calls from here on cannot take effect: entry has no place further up, and ghost names no
    // node. They return quietly instead of throwing.
    CompositionNodeEditing::moveAction(document, CompositionNodeId(QStringLiteral("entry")), -1);
    CompositionNodeEditing::duplicate(document, CompositionNodeId(QStringLiteral("ghost")));
    CompositionNodeEditing::move(document, CompositionNodeId(QStringLiteral("ghost")), {1, 1});
    EXPECT_EQ(document.revision(), revision);
    // The one step was there before the calls, from building the example.
    EXPECT_EQ(document.undoStack().size(), 1);
}

} // namespace
} // namespace tavrin
