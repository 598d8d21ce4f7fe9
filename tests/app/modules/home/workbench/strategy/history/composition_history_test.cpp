/*
 * Drives StrategyComposition through the static editing helpers and checks what each change leaves
 * behind: content, undo and redo stacks, revision and notifications. Recorded edits come from a
 * JSON table and must undo and redo to identical content, while view-state and source-view changes
 * must leave the stacks and the revision alone. The first test compares documents through image();
 * the others mostly look at stack sizes, revisions and calls counted by a subscriber. Several
 * tests begin with an add and an undo, because a redo entry is needed before its loss or survival
 * can be observed.
 */
#include "app/modules/home/workbench/strategy/strategy_json_pointer.h"
#include "app/modules/home/workbench/strategy/configuration/composition_context_configuration.h"
#include "app/modules/home/workbench/strategy/configuration/composition_parameter_editing.h"
#include "app/modules/home/workbench/strategy/editing/composition_node_editing.h"
#include "app/modules/home/workbench/strategy/editing/composition_source_editing.h"
#include "app/modules/home/workbench/strategy/editing/composition_wire_editing.h"
#include "app/modules/home/workbench/strategy/layout/composition_auto_layout.h"
#include "app/modules/home/workbench/strategy/strategy_operations.h"
#include "app/modules/home/workbench/strategy/strategy_test_support.h"

#include <functional>
#include <type_traits>

namespace tavrin {
namespace {

using test::q;

// The stored form without what undo and redo themselves change: the
// revisions and the source-view state.
QByteArray image(const StrategyComposition &document)
{
    // The revisions have to go because undo raises the revision instead of restoring it: an edit
    // made at revision 5 gives 6, its undo 7 and its redo 8. With those keys left in, no two
    // images in the round trip could be equal.
    JsonObject json = document.toJson();
    for (const char16_t *key : {u"revision", u"savedRevision", u"sourceBuffer", u"sourceEdited", u"sourceError"})
        json.remove(QStringView(key));
    return Json::compact(json);
}

TEST(CompositionHistory, EveryRecordedEditUndoesAndRedoesExactly)
{
    // Each case names a graph, the setup operations and the one operation under test. It may also
    // hold the expected result, a list of expected stored values and the flag "same".
    const JsonValue cases = Json::parse(QByteArrayView(test::readData(QStringLiteral("strategy/edits.json"))));
    for (const JsonValue &item : cases.asArray()) {
        const JsonObject c = item.asObject();
        const std::string name = c.value(u"case").toString().toStdString();
        SCOPED_TRACE(name);
        StrategyComposition document = test::fixtureGraph(c.value(u"graph").toString());
        test::runOperations(document, c.value(u"setup").toArray());
        // The baseline is taken after the setup, so undo has to return to the prepared document
        // and not to the bare graph. Revision and stack depth are read here too, since the setup
        // may itself record steps.
        const QByteArray before = image(document);
        const qint64 revision = document.revision();
        const qsizetype undoDepth = document.undoStack().size();

        const JsonValue result = test::runOperation(document, c.value(u"op").toObject());
        // A case without "result" leaves the return value unchecked.
        if (c.contains(u"result")) {
            EXPECT_EQ(test::compactText(result), test::compactText(c.value(u"result")));
        }
        const JsonValue stored = document.toJson();
        // Each check is a pair of a path and the value expected there. The paths run over the full
        // stored form, so they can also reach the keys that image() removes.
        for (const JsonValue &check : c.value(u"expect").toArray()) {
            const QString path = check.asArray()[0].asString();
            EXPECT_EQ(test::compactText(test::jsonAt(stored, path)), test::compactText(check.asArray()[1])) << path.toStdString();
        }
        const QByteArray after = image(document);
        // Cases marked "same" may leave the content as it was. They still have to count as a
        // recorded change: the revision and stack checks below apply to them as well.
        if (!c.value(u"same").toBool()) {
            EXPECT_NE(after, before) << "the edit changed nothing";
        }
        EXPECT_EQ(document.revision(), revision + 1);
        // The stack grows by one until it is full: a depth of 3 becomes 4, and a depth of 60 stays
        // 60.
        EXPECT_EQ(document.undoStack().size(), std::min<qsizetype>(undoDepth + 1, 60));
        EXPECT_FALSE(document.canRedo());
        EXPECT_FALSE(document.preparedInput().has_value());

        // Undo and redo are changes in their own right, so each moves the revision forward by one.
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
    // Writes the notes "0" to "60". The first of the 61 snapshots, taken before note "0", is
    // pushed out, so sixty undos end at note "0" and not at the blank project.
    for (int i = 0; i < 61; ++i)
        CompositionContextConfiguration::configure(document, QStringLiteral("note"), QString::number(i));
    int undone = 0;
    while (document.canUndo()) {
        document.undo();
        ++undone;
    }
    EXPECT_EQ(undone, 60);
    EXPECT_EQ(document.settings().value(u"note"), u"0");
    // With the stack empty, undo neither throws nor raises the revision.
    const qint64 revision = document.revision();
    document.undo();
    EXPECT_EQ(document.revision(), revision);
}

TEST(CompositionHistory, ANewChangeEmptiesTheRedoStack)
{
    StrategyComposition document = test::exampleComposition();
    CompositionNodeEditing::add(document, QStringLiteral("sma"));
    document.undo();
    // Without a redo entry here, the last check would pass even if adding a node cleared nothing.
    ASSERT_TRUE(document.canRedo());
    CompositionNodeEditing::add(document, QStringLiteral("rsi"));
    EXPECT_FALSE(document.canRedo());
}

TEST(CompositionHistory, ViewStateIsNotRecorded)
{
    StrategyComposition document = test::exampleComposition();
    // The stack sizes are read after this round trip and compared only with themselves, so the
    // test does not depend on how much history the example starts with.
    document.undo();
    document.redo();
    const qsizetype undo = document.undoStack().size();
    const qsizetype redo = document.redoStack().size();
    const qint64 revision = document.revision();
    int notified = 0;
    const Subscription subscription = document.subscribe([&] { ++notified; });
    CompositionNodeEditing::select(document, CompositionNodeId(QStringLiteral("slow")));
    CompositionNodeEditing::move(document, CompositionNodeId(QStringLiteral("slow")), {1, 1});
    CompositionAutoLayout::autoLayout(document);
    CompositionWireEditing::startConnection(document, CompositionNodeId(QStringLiteral("fast")),
                                            CompositionPortId(QStringLiteral("value")));
    CompositionWireEditing::cancelConnection(document);
    // One notification for each of the five calls: select, move, autoLayout, startConnection and
    // cancelConnection.
    EXPECT_EQ(notified, 5);
    EXPECT_EQ(document.revision(), revision);
    EXPECT_EQ(document.undoStack().size(), undo);
    EXPECT_EQ(document.redoStack().size(), redo);
    // The next recorded change takes the laid-out positions with it.
    const CompositionPoint laidOut = document.node(u"slow")->position;
    CompositionNodeEditing::add(document, QStringLiteral("sma"));
    CompositionNodeEditing::move(document, CompositionNodeId(QStringLiteral("slow")), {7, 7});
    // The move to {7, 7} follows the snapshot taken by the add, so undo discards it along with the
    // new node.
    document.undo();
    EXPECT_EQ(document.node(u"slow")->position, laidOut);
    EXPECT_EQ(document.selected(), u"slow");
}

// A content edit and an unrecorded one take different mutations: nothing
// passed to the unrecorded step can reach the content, and a content edit
// cannot be handed to it to skip its record.
static_assert(!std::is_constructible_v<StrategyComposition::UnrecordedMutation,
                                       std::function<void(CompositionState &)>>);
// Both checks run at compile time, so widening either constructor to accept the other kind of
// function stops the build.
static_assert(!std::is_constructible_v<StrategyComposition::Mutation,
                                       std::function<void(CompositionUnrecordedState &)>>);

// The source view's text, its refusal and its discarding are each told once
// and record nothing; editing the text drops the prepared requests, which
// were made from the content the user is now changing.
TEST(CompositionHistory, SourceViewEditsAreToldOnceAndNotRecorded)
{
    StrategyComposition document = test::exampleComposition();
    CompositionNodeEditing::add(document, QStringLiteral("ema"));
    document.undo();
    // The requests are put in after the add, since a recorded edit leaves no prepared input. Being
    // an unrecorded change, this also keeps the redo entry that the undo has just made.
    document.changeUnrecorded([](CompositionUnrecordedState &state) {
        state.preparedInput = q("{\"run\":1}");
        state.optimizationRequest = q("{\"trials\":1}");
    });
    ASSERT_TRUE(document.preparedInput() && document.optimizationRequest());

    // Holds one step and the source-view state expected after it; "refused" means that an error
    // text is present.
    struct Case {
        const char *name;
        std::function<void(StrategyComposition &)> edit;
        const char *buffer;
        bool edited;
        bool refused;
    };
    // The steps share one document and depend on their order. The lone "{" is not complete JSON,
    // so applying it is refused, with the text and the edited flag kept, and discarding then
    // clears text, flag and error together.
    const Case cases[] = {
        {"edited", [](StrategyComposition &d) { CompositionSourceEditing::edit(d, q("{")); }, "{", true, false},
        {"refused", [](StrategyComposition &d) { EXPECT_FALSE(CompositionSourceEditing::apply(d)); }, "{", true, true},
        {"discarded", [](StrategyComposition &d) { CompositionSourceEditing::discard(d); }, "", false, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const CompositionContent content = document.content();
        const QList<CompositionSnapshot> undo = document.undoStack();
        const QList<CompositionSnapshot> redo = document.redoStack();
        const qint64 revision = document.revision();
        int told = 0;
        const Subscription subscription = document.subscribe([&] { ++told; });
        c.edit(document);
        EXPECT_EQ(told, 1);
        EXPECT_EQ(document.sourceBuffer(), q(c.buffer));
        EXPECT_EQ(document.sourceEdited(), c.edited);
        EXPECT_EQ(document.sourceError().isEmpty(), !c.refused);
        // The first step makes both requests disappear; the later two check that they stay gone.
        EXPECT_EQ(document.preparedInput(), std::nullopt);
        EXPECT_EQ(document.optimizationRequest(), std::nullopt);
        EXPECT_TRUE(sharesContentData(document.content(), content)) << "the content is the very same";
        EXPECT_EQ(document.revision(), revision);
        EXPECT_EQ(document.undoStack(), undo);
        EXPECT_EQ(document.redoStack(), redo);
    }
}

// An unrecorded change runs on a copy: one that throws leaves the view
// state as it was and tells no one.
TEST(CompositionHistory, AnUnrecordedChangeThatFailsChangesNothing)
{
    StrategyComposition document = test::exampleComposition();
    // Selecting "slow" first makes the "fast" written below a visible difference if it leaked out.
    CompositionNodeEditing::select(document, CompositionNodeId(QStringLiteral("slow")));
    const test::DocumentImage before(document);
    int told = 0;
    const Subscription subscription = document.subscribe([&] { ++told; });
    // Several fields are written before the throw, so a change applied in place would show up as a
    // half-updated document.
    EXPECT_THROW(document.changeUnrecorded([](CompositionUnrecordedState &state) {
        state.selected = QStringLiteral("fast");
        state.placed.insert(QStringLiteral("slow"), CompositionPoint{9, 9});
        state.pendingFrom = QStringLiteral("fast");
        state.source.buffer = QStringLiteral("{");
        throw StateError(QStringLiteral("refused"));
    }),
                 StateError);
    EXPECT_TRUE(test::DocumentImage(document) == before);
    EXPECT_EQ(document.pendingFrom(), std::nullopt);
    EXPECT_EQ(told, 0);
}

TEST(CompositionHistory, APendingSourceEditBlocksChangesAndHistory)
{
    StrategyComposition document = test::exampleComposition();
    // The text is valid JSON, so the refusals below come from the edit being pending and not from
    // a parse error.
    CompositionSourceEditing::edit(document, q("{ \"edited\": true }"));
    test::expectRefusal<StateError>(document, [](StrategyComposition &d) { d.undo(); }, q("请先处理代码修改"));
    test::expectRefusal<StateError>(
        document, [](StrategyComposition &d) { CompositionNodeEditing::add(d, QStringLiteral("ema")); },
        q("代码尚未应用，请先应用或放弃代码修改"));
    // Discarding lifts the block, and the same add that was refused now goes through and is
    // recorded.
    CompositionSourceEditing::discard(document);
    CompositionNodeEditing::add(document, QStringLiteral("ema"));
    EXPECT_TRUE(document.canUndo());
}

TEST(CompositionHistory, ARefusedChangeKeepsBothStacks)
{
    // Refusals that arise inside a change (an unknown parameter, the node
    // limit tested within the change) leave no phantom undo step and keep
    // the redo stack.
    StrategyComposition document = test::exampleComposition();
    // Leaves a redo entry holding sma_1 for the refused edit to endanger.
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
    // Replaying the entry shows that it still holds its content, which canRedo() alone would not
    // tell.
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
    // One each for the duplicate, the undo and the redo.
    EXPECT_EQ(notified, 3);
}

} // namespace
} // namespace tavrin
