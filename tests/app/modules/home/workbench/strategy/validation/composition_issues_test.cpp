/*
 * Builds strategy compositions through the editing calls and checks the list of issue texts made
 * for them. The expected lists come from a JSON fixture, whose cases are first compared with their
 * stated texts and then replayed step by step. The remaining tests ask one CompositionIssueCache
 * after each change and compare its answer with CompositionIssues::issues, which serves as the
 * reference. Where a list should be found again rather than made again, isSharedWith checks that
 * both lists hold the same data, since equal text alone would not show it.
 */
#include "app/modules/home/workbench/strategy/strategy_operations.h"
#include "app/modules/home/workbench/strategy/configuration/composition_parameter_editing.h"
#include "app/modules/home/workbench/strategy/editing/composition_node_editing.h"
#include "app/modules/home/workbench/strategy/editing/composition_source_editing.h"
#include "app/modules/home/workbench/strategy/editing/composition_wire_editing.h"
#include "app/modules/home/workbench/strategy/layout/composition_auto_layout.h"
#include "app/modules/home/workbench/strategy/strategy_test_support.h"
#include "app/modules/home/workbench/strategy/validation/composition_issue_cache.h"
#include "app/modules/home/workbench/strategy/validation/composition_issues.h"
#include "app/modules/home/workbench/strategy/validation/composition_protection_issues.h"

#include <functional>

namespace tavrin {
namespace {

// Keeps the array's order, so comparing the result with == also checks the order of the issues.
QStringList texts(const JsonValue &list)
{
    QStringList result;
    for (const JsonValue &item : list.toArray())
        result.append(item.toString());
    return result;
}

// Each case builds a graph with fixture operations and states the whole
// ordered issue list; the cases together reach every issue text.
TEST(CompositionIssues, EachCaseGivesItsOrderedIssueList)
{
    const JsonValue cases = Json::parse(QByteArrayView(test::readData(QStringLiteral("strategy/issues.json"))));
    for (const JsonValue &item : cases.asArray()) {
        const JsonObject c = item.asObject();
        SCOPED_TRACE(c.value(u"case").toString().toStdString());
        StrategyComposition document = test::fixtureGraph(c.value(u"graph").toString());
        test::runOperations(document, c.value(u"setup").toArray());
        EXPECT_EQ(CompositionIssues::issues(document), texts(c.value(u"issues")));
        // Only a case that names a protection list has it checked; leaving the key out does not
        // mean that the list is expected to be empty.
        if (c.contains(u"protection")) {
            EXPECT_EQ(CompositionProtectionIssues::protectionIssues(document.content()), texts(c.value(u"protection")));
        }
        // Reading the issues changes nothing.
        const QByteArray stored = Json::compact(document.toJson());
        // The result is dropped on purpose: only the effect on the stored form counts here.
        CompositionIssues::issues(document);
        EXPECT_EQ(Json::compact(document.toJson()), stored);
    }
}

// The issue list reuses the checks of nodes whose inputs did not change:
// after every single step of every case (and of undo and redo back
// through them) it must equal a list computed from scratch.
TEST(CompositionIssues, ReusedNodeChecksGiveTheListComputedAfresh)
{
    const JsonValue cases = Json::parse(QByteArrayView(test::readData(QStringLiteral("strategy/issues.json"))));
    for (const JsonValue &item : cases.asArray()) {
        const JsonObject c = item.asObject();
        SCOPED_TRACE(c.value(u"case").toString().toStdString());
        StrategyComposition document = test::fixtureGraph(c.value(u"graph").toString());
        // One cache serves the whole case, so each answer can build on what earlier steps left in
        // it. A new cache per step would have nothing to reuse and the comparison would prove
        // little.
        CompositionIssueCache issueCache;
        // The reference gets the content and the pending flag separately, because a pending source
        // edit changes the list while the content stays the same.
        const auto agrees = [&document, &issueCache] {
            EXPECT_EQ(issueCache.issues(document), CompositionIssues::issues(document.content(), document.hasPendingSource()));
        };
        // Fills the cache from the starting graph, so that even the first operation meets stored
        // checks.
        agrees();
        for (const JsonValue &operation : c.value(u"setup").toArray()) {
            // An operation that throws does not end the case: the lists must agree after it too,
            // and the following operations still run.
            try {
                test::runOperation(document, operation.toObject());
            } catch (const std::exception &) {
            }
            agrees();
        }
        // The walk through the history starts with no source edit pending.
        if (document.hasPendingSource())
            CompositionSourceEditing::discard(document);
        // Goes back to the oldest content and then forward to the newest, so the cache is asked
        // again about contents it has already seen.
        while (document.canUndo()) {
            document.undo();
            agrees();
        }
        while (document.canRedo()) {
            document.redo();
            agrees();
        }
    }
}

// The steps that change what a node's check reads without touching the
// node itself: the wires into it, the node a wire comes from, and the
// parameters its settings refer to.
TEST(CompositionIssues, ANodeIsCheckedAgainWhenWhatItReadsChanges)
{
    StrategyComposition document(QStringLiteral("project_memo"));
    CompositionIssueCache issueCache;
    const QString constant = CompositionNodeEditing::add(document, QStringLiteral("constant")).text();
    const QString compare = CompositionNodeEditing::add(document, QStringLiteral("compare")).text();
    const QString ema = CompositionNodeEditing::add(document, QStringLiteral("ema")).text();
    // Its id is taken to be parameter_1, which the EMA period below refers to and a later step
    // edits.
    CompositionParameterEditing::addParameter(document);
    CompositionWireEditing::connect(document, CompositionNodeId(constant), CompositionPortId(QStringLiteral("value")),
                                    CompositionNodeId(compare), CompositionPortId(QStringLiteral("a")));
    // Input b holds a literal, so the constant node reaches the compare node only through the wire
    // into a.
    CompositionNodeEditing::literal(document, CompositionNodeId(compare), CompositionPortId(QStringLiteral("b")),
                                    QStringLiteral("1"));
    // Ties the EMA node to the parameter, so that editing the parameter alone must cause this node
    // to be checked again.
    CompositionNodeEditing::updateNode(document, CompositionNodeId(ema), QStringLiteral("period"),
                                       QStringLiteral("$parameter_1"));
    // The edits capture the local variables by reference and change the one document, so each step
    // starts from the state the previous one left.
    struct Step {
        const char *name;
        std::function<void()> edit;
    };
    // The order matters: the wire must be back before the type changes, or the constant's type
    // could not affect the compare node, and the final undo reverts the removal just before it.
    const Step steps[] = {
        {"wire into the node removed",
         [&] {
             CompositionWireEditing::disconnect(
                 document, CompositionWireId{CompositionNodeId(compare), CompositionPortId(QStringLiteral("a"))});
         }},
        {"wire into the node made again",
         [&] {
             CompositionWireEditing::connect(document, CompositionNodeId(constant),
                                             CompositionPortId(QStringLiteral("value")), CompositionNodeId(compare),
                                             CompositionPortId(QStringLiteral("a")));
         }},
        {"source's type changed",
         [&] {
             CompositionNodeEditing::updateNode(document, CompositionNodeId(constant), QStringLiteral("type"),
                                                QStringLiteral("price"));
         }},
        {"source's type restored",
         [&] {
             CompositionNodeEditing::updateNode(document, CompositionNodeId(constant), QStringLiteral("type"),
                                                QStringLiteral("ratio"));
         }},
        {"referred parameter's type changed",
         [&] {
             CompositionParameterEditing::editParameter(document, CompositionParameterId(QStringLiteral("parameter_1")), QStringLiteral("type"),
                                                        QStringLiteral("ratio"));
         }},
        {"source removed", [&] { CompositionNodeEditing::remove(document, CompositionNodeId(constant)); }},
        {"undone", [&] { document.undo(); }},
    };
    // Stores checks before the first step, so that this step too can expose a stale one.
    QStringList previous = issueCache.issues(document);
    for (const Step &step : steps) {
        SCOPED_TRACE(step.name);
        step.edit();
        const QStringList fresh = CompositionIssues::issues(document.content(), false);
        EXPECT_EQ(issueCache.issues(document), fresh);
        // Each step changes the compare or EMA node's messages.
        EXPECT_NE(fresh, previous);
        // Each list is compared with the one just before it, not with the first: remaking the wire
        // may well bring back an earlier list.
        previous = fresh;
    }
}

// Undo and redo bring back contents whose issue lists were already made:
// they are found again instead of checked again, and a pending source
// edit over the same content still gives its own list.
TEST(CompositionIssues, UndoAndRedoFindTheListsTheyHad)
{
    StrategyComposition document(QStringLiteral("project_lists"));
    CompositionIssueCache issueCache;
    CompositionNodeEditing::add(document, QStringLiteral("entry"));
    const QStringList withEntry = issueCache.issues(document);
    const QString exit = CompositionNodeEditing::add(document, QStringLiteral("exit")).text();
    const QStringList withExit = issueCache.issues(document);
    // If both lists were equal, the checks below could not tell which content a list was made for.
    ASSERT_NE(withEntry, withExit);
    document.undo();
    // A list computed again with the same texts would fail here, as it would not share its data
    // with withEntry.
    EXPECT_TRUE(issueCache.issues(document).isSharedWith(withEntry));
    document.redo();
    EXPECT_TRUE(issueCache.issues(document).isSharedWith(withExit));
    ASSERT_NE(document.node(exit), nullptr);
    // The same content with a source edit pending, then without it again.
    CompositionSourceEditing::edit(document, QStringLiteral("{"));
    ASSERT_TRUE(document.hasPendingSource());
    // The content is the one withExit was made for, so a lookup by content alone would wrongly
    // return that list.
    EXPECT_EQ(issueCache.issues(document), CompositionIssues::issues(document.content(), true));
    EXPECT_TRUE(issueCache.issues(document).contains(QStringLiteral("代码修改尚未应用")));
    CompositionSourceEditing::discard(document);
    // The list made while the edit was pending must not have replaced the one without it.
    EXPECT_TRUE(issueCache.issues(document).isSharedWith(withExit));
}

// Moves write the nodes in place, so an edit after a drag records another
// copy of the content than the one checked: its undo still finds the list
// checked before the moves, and only that list.
TEST(CompositionIssues, UndoAfterMovesFindsTheListCheckedBeforeThem)
{
    // The between step runs after the first check and before the edit that is undone; reused tells
    // whether the undo must give back the list from that first check.
    struct Case {
        const char *name;
        std::function<void(StrategyComposition &, const QString &)> between;
        bool reused;
    };
    const Case cases[] = {
        {"a card dragged",
         [](StrategyComposition &document, const QString &ema) {
             CompositionNodeEditing::move(document, CompositionNodeId(ema), CompositionPoint{300, 80});
             CompositionNodeEditing::move(document, CompositionNodeId(ema), CompositionPoint{320, 90});
         },
         true},
        {"an auto layout",
         [](StrategyComposition &document, const QString &) { CompositionAutoLayout::autoLayout(document); }, true},
        {"an edit not checked, then a drag",
         [](StrategyComposition &document, const QString &ema) {
             // No issues are asked for after this add, so the content that the undo returns to has
             // never been checked. The older list lacks the effect of the exit node and must not
             // be handed out for it.
             CompositionNodeEditing::add(document, QStringLiteral("exit"));
             CompositionNodeEditing::move(document, CompositionNodeId(ema), CompositionPoint{300, 80});
         },
         false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        StrategyComposition document(QStringLiteral("project_moves"));
        CompositionIssueCache issueCache;
        CompositionNodeEditing::add(document, QStringLiteral("entry"));
        const QString ema = CompositionNodeEditing::add(document, QStringLiteral("ema")).text();
        const QStringList checked = issueCache.issues(document);
        // Empty lists would compare equal whichever content they were made for.
        ASSERT_FALSE(checked.isEmpty());
        c.between(document, ema);
        // Read from the document rather than written as numbers, since the auto layout picks its
        // own place.
        const CompositionPoint placed = document.node(ema)->position;
        CompositionNodeEditing::add(document, QStringLiteral("compare"));
        // Also makes the cache take in a newer list before the undo asks for the older one.
        ASSERT_NE(issueCache.issues(document), checked);
        document.undo();
        const QStringList back = issueCache.issues(document);
        EXPECT_EQ(back, CompositionIssues::issues(document.content(), false));
        EXPECT_EQ(back.isSharedWith(checked), c.reused);
        EXPECT_EQ(back == checked, c.reused);
        // Finding the old list must not bring back the old position: the node stays where the
        // moves left it.
        EXPECT_EQ(document.node(ema)->position, placed);
        document.redo();
        document.undo();
        // By now the list has been made in every case, so a second return to this content finds
        // it, even where the first undo had to compute it.
        EXPECT_TRUE(issueCache.issues(document).isSharedWith(back));
    }
}

} // namespace
} // namespace tavrin
