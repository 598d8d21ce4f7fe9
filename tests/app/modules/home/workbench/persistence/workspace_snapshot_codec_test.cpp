/*
 * Checks that WorkspaceSnapshotCodec::decode turns stored JSON of differing age and condition into
 * a usable workspace state. Decoding takes the stored value, a workspace definition and the set of
 * registered content types. Most inputs and expected documents come from JSON data files and are
 * compared as compact text. The fixture class shares one trade definition and type set among its
 * tests, while the tests after it build their own definitions. Two tests also hand the decoded
 * state to a WorkspaceController, which must accept it.
 */
#include "app/modules/home/workbench/layout/workbench_test_trees.h"
#include "app/modules/home/workbench/persistence/workspace_snapshot_codec.h"
#include "app/modules/home/workbench/workspace/workspace_controller.h"
#include "app/modules/home/workbench/workspace/workspace_test_definitions.h"
#include "app/utils/errors/exceptions.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

namespace tavrin {
namespace {

using test::compactMasked;

// Gathers the content types of the definition's panels, so that decoding knows all of them. Being
// a set, it holds a type shared by two panels once. The extra names add types on top of those the
// panels use.
QSet<QString> typesOf(const WorkspaceDefinition &definition, std::initializer_list<const char *> extra = {})
{
    QSet<QString> types;
    for (const PanelInstanceDefinition &panel : definition.panels())
        types.insert(panel.contentTypeId);
    for (const char *type : extra)
        types.insert(QString::fromUtf8(type));
    return types;
}

JsonValue fixture(const char *name)
{
    return test::json(test::readData(QStringLiteral("workbench/") + QString::fromUtf8(name)));
}

std::string caseName(const JsonValue &item)
{
    return item.asObject().value(u"case").toString().toStdString();
}

class TradeSnapshotTest : public ::testing::Test {
protected:
    WorkspaceState decode(const JsonValue &stored) const
    {
        return WorkspaceSnapshotCodec::decode(stored, definition, registered);
    }
    // Computed by the controller from the same definition, so the expected text follows the
    // definition and needs no data file of its own.
    std::string defaultDocument() const
    {
        return compactMasked(WorkspaceController::defaultState(definition).toJson());
    }

    WorkspaceDefinition definition = test::tradeDefinition();
    // Reads definition in its initializer, so it has to stay declared after it: members are
    // initialised in the order of their declaration.
    QSet<QString> registered = typesOf(definition, {"type.extra"});
};

TEST_F(TradeSnapshotTest, CurrentSnapshotReadsBackAndIsWrittenByteForByte)
{
    const QByteArray text = test::readData(QStringLiteral("workbench/snapshot_v2.json"));
    const WorkspaceState state = decode(test::json(text));
    EXPECT_EQ(state.revision(), 12);
    EXPECT_EQ(state.panels().find(QStringLiteral("extra"))->lifecycle(), PanelLifecycle::hidden);
    // Nothing is masked here, so stored ids, key order and number forms all have to survive the
    // trip. The newline is added to match the end of the data file. Both sides become QString so
    // that a mismatch prints as text.
    EXPECT_EQ(QString::fromUtf8(Json::pretty(state.toJson()) + '\n'), QString::fromUtf8(text));
}

TEST_F(TradeSnapshotTest, SchemaOneIsReadIntoTheCurrentForm)
{
    const JsonValue file = fixture("snapshot_v1.json");
    const JsonObject &cases = file.asObject();
    const WorkspaceState state = decode(cases.value(u"stored"));
    // The expected document is put through the compact writer too, so the layout of the data file
    // does not matter, only its content and key order.
    EXPECT_EQ(compactMasked(state.toJson()), Json::compact(cases.value(u"expected")).toStdString());
}

TEST_F(TradeSnapshotTest, MalformedSnapshotsGiveTheDefaultState)
{
    const JsonValue file = fixture("snapshot_malformed.json");
    const JsonArray &cases = file.asArray();
    // Guards the loop below: with an empty or shortened data file it would check little or nothing
    // and still pass.
    ASSERT_GT(cases.size(), 20);
    for (const JsonValue &item : cases)
        EXPECT_EQ(compactMasked(decode(item.asObject().value(u"snapshot")).toJson()), defaultDocument()) << caseName(item);
}

TEST_F(TradeSnapshotTest, StoredFlawsAreRepairedOrIgnored)
{
    const JsonValue cases = fixture("snapshot_repairs.json");
    for (const JsonValue &item : cases.asArray()) {
        const WorkspaceState state = decode(item.asObject().value(u"snapshot"));
        EXPECT_EQ(compactMasked(state.toJson()), Json::compact(item.asObject().value(u"expected")).toStdString())
            << caseName(item);
    }
}

// Drives a controller through a series of changes, so that the written state holds a closed panel,
// a maximized floating window, a changed layout, a panel configuration and a named layout all at
// once.
TEST_F(TradeSnapshotTest, EveryCommittedStateDecodesToItself)
{
    WorkspaceController controller(definition);
    ASSERT_TRUE(controller.closePanel(QStringLiteral("risk")).ok);
    ASSERT_TRUE(controller.undockPanel(QStringLiteral("news"), {0.1, 0.2, 0.3, 0.4}).ok);
    // The restore bounds differ from the current bounds in all four numbers, so a reader or writer
    // that mixed up the two would be noticed.
    ASSERT_TRUE(controller.updateFloatingWindow(
        QStringLiteral("news"), {QStringLiteral("news"), 0.1, 0.2, 0.3, 0.4, true, DockBounds{0.15, 0.25, 0.35, 0.45}}).ok);
    // The tree leaves out risk and news: one was closed and the other floats by now, so neither
    // has a place among the docked panels.
    ASSERT_TRUE(controller.applyLayout(test::tree("~:H0.3(g:T[market, *chart], default-trade-5:V0.65(book, "
                                                  "default-trade-4:H0.39(trades, ~:V0.5(order, positions))))"))
                    .ok);
    ASSERT_TRUE(controller.updatePanelConfiguration(QStringLiteral("order"), {{QStringLiteral("accountId"), "A-7"}}).ok);
    ASSERT_TRUE(controller.saveNamedLayout(QStringLiteral("Mine")).ok);

    const JsonObject written = controller.state().toJson();
    const WorkspaceState decoded = decode(written);
    // Compared without masking, because ids made by the controller must come back unchanged and
    // not merely be present.
    EXPECT_EQ(Json::compact(decoded.toJson()), Json::compact(written));
    // A new controller is used, so acceptance cannot depend on what the first one still holds from
    // the earlier steps.
    EXPECT_TRUE(WorkspaceController(definition).restoreSnapshot(decoded).ok);

    // A named layout decodes like a snapshot and carries no layouts of its own.
    const WorkspaceState named = decode(controller.state().namedLayouts().first());
    EXPECT_TRUE(named.namedLayouts().isEmpty());
    // Five changes come before the save: close, undock, window update, layout and configuration.
    // The named layout carries the revision of that moment, not one that counts the save itself.
    EXPECT_EQ(named.revision(), 5);
    EXPECT_EQ(test::describe(named.tree()), test::describe(controller.state().tree()));
}

// Each case also checks that the result is a state the controller accepts,
// that it reads back unchanged from what the writer makes of it, and, where
// the case names a panel to reopen, where the panel comes back.
TEST(WorkspaceSnapshotCodec, IntroducedPanelsJoinTheSavedLayoutWithoutReplacingIt)
{
    const JsonValue cases = fixture("snapshot_introduced.json");
    for (const JsonValue &item : cases.asArray()) {
        const JsonObject c = item.asObject();
        SCOPED_TRACE(caseName(item));
        QList<PanelInstanceDefinition> panels;
        // Kept in a local for the length of the loop. A temporary in the middle of a range
        // expression would, before C++23, be destroyed before the first pass.
        const JsonValue instances = c.value(u"instances");
        for (const JsonValue &id : instances.asArray())
            panels.append({id.asString(), QStringLiteral("type.") + id.asString(), JsonObject()});
        // Owned as bytes and copied into the lambda, so the pointer from constData stays valid
        // whenever the definition asks for its default tree, even after this pass of the loop.
        const QByteArray tree = c.value(u"definition").asString().toUtf8();
        const WorkspaceDefinition definition = WorkspaceDefinition::desktop(
            QStringLiteral("test.workspace"), panels, [tree] { return test::tree(tree.constData()); });
        const QSet<QString> types = typesOf(definition);

        const WorkspaceState state = WorkspaceSnapshotCodec::decode(c.value(u"snapshot"), definition, types);
        const std::string written = compactMasked(state.toJson());
        EXPECT_EQ(written, Json::compact(c.value(u"expected")).toStdString());
        EXPECT_EQ(compactMasked(WorkspaceSnapshotCodec::decode(state.toJson(), definition, types).toJson()), written);

        WorkspaceController controller(definition);
        ASSERT_TRUE(controller.restoreSnapshot(state).ok);
        // Optional in the data file: a case without this object ends after the restore.
        const JsonValue reopen = c.value(u"reopen");
        if (reopen.isObject()) {
            const JsonObject &expectedReopen = reopen.asObject();
            ASSERT_TRUE(controller.reopenPanel(expectedReopen.value(u"panel").asString()).ok);
            EXPECT_EQ(test::describe(controller.state().tree()), expectedReopen.value(u"tree").asString().toStdString());
        }
    }
}

// Panel A appears twice, which is a fault of the definition and not of the snapshot. The stored
// value is null, yet decoding must raise the error and not hide it behind a default state.
TEST(WorkspaceSnapshotCodec, FaultyDefinitionsRaiseTheControllersErrors)
{
    const WorkspaceDefinition repeated = test::definitionWith("A", {"A", "A"});
    EXPECT_THROW(WorkspaceSnapshotCodec::decode(JsonValue(), repeated, {}), ArgumentError);
}

} // namespace
} // namespace tavrin
