#include "app/modules/home/workbench/strategy/strategy_json_pointer.h"
#include "app/modules/home/workbench/strategy/configuration/composition_context_configuration.h"
#include "app/modules/home/workbench/strategy/configuration/composition_parameter_editing.h"
#include "app/modules/home/workbench/strategy/editing/composition_node_editing.h"
#include "app/modules/home/workbench/strategy/editing/composition_wire_editing.h"
#include "app/modules/home/workbench/strategy/layout/composition_auto_layout.h"
#include "app/modules/home/workbench/strategy/strategy_operations.h"
#include "app/modules/home/workbench/strategy/strategy_test_support.h"

namespace tavrin {
namespace {

using test::q;

// The stored form without what undo and redo themselves change: the
// revisions and the source-view state.
QByteArray image(const StrategyComposition &document)
{
    JsonObject json = document.toJson();
    for (const char16_t *key : {u"revision", u"savedRevision", u"sourceBuffer", u"sourceEdited", u"sourceError"})
        json.remove(QStringView(key));
    return Json::compact(json);
}

TEST(CompositionHistory, EveryRecordedEditUndoesAndRedoesExactly)
{
    const JsonValue cases = Json::parse(QByteArrayView(test::readData(QStringLiteral("strategy/edits.json"))));
    for (const JsonValue &item : cases.asArray()) {
        const JsonObject c = item.asObject();
        const std::string name = c.value(u"case").toString().toStdString();
        SCOPED_TRACE(name);
        StrategyComposition document = test::fixtureGraph(c.value(u"graph").toString());
        test::runOperations(document, c.value(u"setup").toArray());
        const QByteArray before = image(document);
        const qint64 revision = document.revision();
        const qsizetype undoDepth = document.undoStack().size();

        const JsonValue result = test::runOperation(document, c.value(u"op").toObject());
        if (c.contains(u"result")) {
            EXPECT_EQ(test::compactText(result), test::compactText(c.value(u"result")));
        }
        const JsonValue stored = document.toJson();
        for (const JsonValue &check : c.value(u"expect").toArray()) {
            const QString path = check.asArray()[0].asString();
            EXPECT_EQ(test::compactText(test::jsonAt(stored, path)), test::compactText(check.asArray()[1])) << path.toStdString();
        }
        const QByteArray after = image(document);
        if (!c.value(u"same").toBool()) {
            EXPECT_NE(after, before) << "the edit changed nothing";
        }
        EXPECT_EQ(document.revision(), revision + 1);
        EXPECT_EQ(document.undoStack().size(), std::min<qsizetype>(undoDepth + 1, 60));
        EXPECT_FALSE(document.canRedo());
        EXPECT_FALSE(document.preparedInput().has_value());

        document.undo();
        EXPECT_EQ(image(document), before);
        EXPECT_EQ(document.revision(), revision + 2);
        EXPECT_TRUE(document.canRedo());
        document.redo();
        EXPECT_EQ(image(document), after);
        EXPECT_EQ(document.revision(), revision + 3);
    }
}

TEST(CompositionHistory, KeepsSixtySnapshots)
{
    StrategyComposition document(QStringLiteral("project_history"));
    for (int i = 0; i < 61; ++i)
        CompositionContextConfiguration::configure(document, QStringLiteral("note"), QString::number(i));
    int undone = 0;
    while (document.canUndo()) {
        document.undo();
        ++undone;
    }
    EXPECT_EQ(undone, 60);
    EXPECT_EQ(document.settings().value(u"note"), u"0");
    const qint64 revision = document.revision();
    document.undo();
    EXPECT_EQ(document.revision(), revision);
}

TEST(CompositionHistory, ANewChangeEmptiesTheRedoStack)
{
    StrategyComposition document = test::exampleComposition();
    CompositionNodeEditing::add(document, QStringLiteral("sma"));
    document.undo();
    ASSERT_TRUE(document.canRedo());
    CompositionNodeEditing::add(document, QStringLiteral("rsi"));
    EXPECT_FALSE(document.canRedo());
}

TEST(CompositionHistory, ViewStateIsNotRecorded)
{
    StrategyComposition document = test::exampleComposition();
    document.undo();
    document.redo();
    const qsizetype undo = document.undoStack().size();
    const qsizetype redo = document.redoStack().size();
    const qint64 revision = document.revision();
    int notified = 0;
    const Subscription subscription = document.subscribe([&] { ++notified; });
    document.select(CompositionNodeId(QStringLiteral("slow")));
    CompositionNodeEditing::move(document, CompositionNodeId(QStringLiteral("slow")), {1, 1});
    CompositionAutoLayout::autoLayout(document);
    CompositionWireEditing::startConnection(document, CompositionNodeId(QStringLiteral("fast")),
                                            CompositionPortId(QStringLiteral("value")));
    CompositionWireEditing::cancelConnection(document);
    EXPECT_EQ(notified, 5);
    EXPECT_EQ(document.revision(), revision);
    EXPECT_EQ(document.undoStack().size(), undo);
    EXPECT_EQ(document.redoStack().size(), redo);
    // The next recorded change takes the laid-out positions with it.
    const CompositionPoint laidOut = document.node(u"slow")->position;
    CompositionNodeEditing::add(document, QStringLiteral("sma"));
    CompositionNodeEditing::move(document, CompositionNodeId(QStringLiteral("slow")), {7, 7});
    document.undo();
    EXPECT_EQ(document.node(u"slow")->position, laidOut);
    EXPECT_EQ(document.selected(), u"slow");
}

TEST(CompositionHistory, APendingSourceEditBlocksChangesAndHistory)
{
    StrategyComposition document = test::exampleComposition();
    document.editSource(q("{ \"edited\": true }"));
    test::expectRefusal<StateError>(document, [](StrategyComposition &d) { d.undo(); }, q("请先处理代码修改"));
    test::expectRefusal<StateError>(
        document, [](StrategyComposition &d) { CompositionNodeEditing::add(d, QStringLiteral("ema")); },
        q("代码尚未应用，请先应用或放弃代码修改"));
    document.discardSource();
    CompositionNodeEditing::add(document, QStringLiteral("ema"));
    EXPECT_TRUE(document.canUndo());
}

TEST(CompositionHistory, ARefusedChangeKeepsBothStacks)
{
    // Refusals that arise inside a change (an unknown parameter, the node
    // limit tested within the change) leave no phantom undo step and keep
    // the redo stack.
    StrategyComposition document = test::exampleComposition();
    CompositionNodeEditing::add(document, QStringLiteral("sma"));
    document.undo();
    test::expectRefusal<StateError>(
        document,
        [](StrategyComposition &d) {
            CompositionParameterEditing::editParameter(d, CompositionParameterId(QStringLiteral("missing")), QStringLiteral("value"),
                                                       QStringLiteral("1"));
        },
        q("No element"));
    EXPECT_TRUE(document.canRedo());
    document.redo();
    EXPECT_NE(document.node(u"sma_1"), nullptr);
}

TEST(CompositionHistory, NotifiesOncePerChange)
{
    StrategyComposition document = test::exampleComposition();
    int notified = 0;
    const Subscription subscription = document.subscribe([&] { ++notified; });
    CompositionNodeEditing::duplicate(document, CompositionNodeId(QStringLiteral("fast")));
    document.undo();
    document.redo();
    EXPECT_EQ(notified, 3);
}

} // namespace
} // namespace tavrin
