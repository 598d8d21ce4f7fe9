/*
 * Builds a draft from each strategy template and checks that its composition is complete: wires
 * that pass the editor's own rules, parameters with their ranges, no open issues, and a successful
 * freeze once a dataset is bound. Instantiating a template gives a document that owns the
 * composition, and the tests read and edit it through that document. A second test looks at the
 * level parameters and at an unknown template id.
 */
#include "app/modules/home/workbench/strategy/generation/strategy_template.h"
#include "app/modules/home/workbench/strategy/bindings/composition_data_bindings.h"
#include "app/modules/home/workbench/strategy/compile/composition_run_compiler.h"
#include "app/modules/home/workbench/strategy/configuration/composition_context_configuration.h"
#include "app/modules/home/workbench/strategy/editing/composition_wire_editing.h"
#include "app/modules/home/workbench/strategy/strategy_test_support.h"
#include "app/modules/home/workbench/strategy/validation/composition_issues.h"

namespace tavrin {
namespace {

using test::q;

TEST(StrategyTemplate, EveryTemplateBuildsAWiredCompositionThatFreezesOnceBound)
{
    ASSERT_EQ(StrategyTemplate::all().size(), 6);
    QStringList ids;
    for (const StrategyTemplate &entry : StrategyTemplate::all()) {
        SCOPED_TRACE(entry.id.toStdString());
        ids.append(entry.id);
        const std::unique_ptr<VisualStrategyDocument> draft = entry.instantiate(q(" My copy "));
        // The name is taken as given, with the spaces at both ends.
        EXPECT_EQ(draft->name(), q(" My copy "));
        EXPECT_FALSE(draft->isPython());
        EXPECT_FALSE(draft->isSaved());
        EXPECT_EQ(draft->nodes().size(), 7); // the example legacy graph
        EXPECT_EQ(draft->parameterRegistry().size(), 7);
        StrategyComposition &composition = *draft->composition();
        // Building the composition is not recorded as editing, so a new draft starts at revision 0
        // and the user cannot undo into a half-built graph.
        EXPECT_EQ(composition.revision(), 0);
        EXPECT_FALSE(composition.canUndo());
        EXPECT_EQ(composition.originProjectId(), QStringLiteral("template.") + entry.id + q(".v1"));
        EXPECT_EQ(composition.selected(), entry.id == u"ema" ? q("fast") : q("indicator"));
        // The ema template has one wire more than the others. It is also the one with a node
        // called fast, which is selected in place of indicator.
        EXPECT_EQ(composition.wires().size(), entry.id == u"ema" ? 8 : 7);
        for (const CompositionWire &wire : composition.wires()) {
            // Each wire passes the composition's own check as if drawn anew.
            EXPECT_FALSE(CompositionWireEditing::connectionError(
                composition.content(), CompositionNodeId(wire.from), CompositionPortId(wire.output),
                CompositionNodeId(wire.to), CompositionPortId(wire.input), false, wire))
                << wire.from.toStdString() << "." << wire.output.toStdString() << " -> " << wire.to.toStdString();
        }
        EXPECT_EQ(composition.node(u"entry")->settings.value(u"cashCap"), q("100000.00"));
        for (const CompositionParameter &parameter : composition.parameters()) {
            EXPECT_EQ(parameter.maximum, q("500"));
            EXPECT_FALSE(parameter.optimize);
        }
        // The issues are checked before a dataset is chosen: a template has none even while it is
        // unbound.
        EXPECT_TRUE(CompositionIssues::issues(composition).isEmpty()) << CompositionIssues::issues(composition).join(u'\n').toStdString();
        // The dataset is first selected for the composition and then bound to the bars node; only
        // after both steps is the composition frozen.
        CompositionContextConfiguration::selectDataset(composition, q("dataset-1"));
        CompositionDataBindings::bindDataset(composition, CompositionNodeId(q("bars")),
                                             JsonObject{{q("dataset_id"), "dataset-1"}});
        EXPECT_NO_THROW(CompositionRunCompiler::freeze(composition));
    }
    // Fixes the order of the templates as well as their ids.
    EXPECT_EQ(ids, test::qs({"macd", "rsi", "ema", "boll", "kdj", "cci"}));
}

TEST(StrategyTemplate, LevelsAndUnknownIds)
{
    // Returns a copy of the parameter, because the draft that holds it is a temporary and is gone
    // after the return. An unknown template id gives an empty parameter, which fails the
    // comparisons below.
    const auto parameter = [](const char *templateId, const char *id) {
        for (const StrategyTemplate &entry : StrategyTemplate::all())
            if (entry.id == q(templateId))
                return *entry.instantiate(q("x"))->composition()->parameter(q(id));
        return CompositionParameter{};
    };
    EXPECT_EQ(parameter("rsi", "entry_level").value, q("30"));
    EXPECT_EQ(parameter("rsi", "exit_level").value, q("70"));
    EXPECT_EQ(parameter("cci", "entry_level").value, q("-100"));
    // The CCI levels can be negative, so their range has to reach below zero: the entry level
    // starts at -100.
    EXPECT_EQ(parameter("cci", "exit_level").minimum, q("-500"));
    // A copy of a valid template with only the id changed, so the refusal can have no other cause.
    // It shows that instantiate looks the id up and throws when it finds nothing.
    StrategyTemplate unknown = StrategyTemplate::all().first();
    unknown.id = q("ichimoku");
    try {
        unknown.instantiate(q("x"));
        ADD_FAILURE();
    } catch (const StateError &error) {
        EXPECT_EQ(error.message(), q("Unknown strategy template: ichimoku"));
    }
}

} // namespace
} // namespace tavrin
