#include "app/modules/home/view_models/workspace/dock_tree_edits.h"

#include "docking_workspace_fixture.h"

#include <gtest/gtest.h>

namespace tavrin {
namespace {

using test::leaf;
using test::split;
using test::tabs;

QStringList idsOf(const DockNodePtr &tree) { return DockLayoutEngine::panelIds(tree); }

DropPreview onPanel(DropZone zone, const char *target) { return {zone, {}, QString::fromLatin1(target)}; }

TEST(DockTreeEditsTest, PanelZonesSplitBesideTheTarget)
{
    struct Case {
        DropZone zone;
        DockAxis axis;
        QStringList order;
    };
    const Case cases[] = {{DropZone::left, DockAxis::horizontal, test::names({"N", "A", "B"})},
                          {DropZone::right, DockAxis::horizontal, test::names({"A", "N", "B"})},
                          {DropZone::top, DockAxis::vertical, test::names({"N", "A", "B"})},
                          {DropZone::bottom, DockAxis::vertical, test::names({"A", "N", "B"})}};
    const DockNodePtr tree = split("s", DockAxis::vertical, 0.3, leaf("A"), leaf("B"));
    for (const Case &c : cases) {
        const DockNodePtr result = DockTreeEdits::insertAtDrop(tree, QStringLiteral("N"), onPanel(c.zone, "A"));
        EXPECT_EQ(idsOf(result), c.order);
        const SplitDockNode *outer = result->asSplit();
        ASSERT_TRUE(outer);
        EXPECT_EQ(outer->id(), QStringLiteral("s"));
        EXPECT_DOUBLE_EQ(outer->ratio(), 0.3);
        const SplitDockNode *inner = outer->first()->asSplit();
        ASSERT_TRUE(inner);
        EXPECT_EQ(inner->axis(), c.axis);
        EXPECT_DOUBLE_EQ(inner->ratio(), 0.5);
        EXPECT_EQ(outer->second(), tree->asSplit()->second()) << "the untouched side is shared";
    }
}

TEST(DockTreeEditsTest, SideDropsBesideATabGroupSplitTheWholeGroup)
{
    const DockNodePtr tree = tabs("g", {"A", "B"}, "A");
    const DockNodePtr result = DockTreeEdits::insertAtDrop(tree, QStringLiteral("N"), onPanel(DropZone::right, "B"));
    ASSERT_TRUE(result->asSplit());
    EXPECT_EQ(result->asSplit()->first(), tree);
    EXPECT_EQ(idsOf(result), test::names({"A", "B", "N"}));
}

TEST(DockTreeEditsTest, CentreDropsMakeOrExtendTabGroups)
{
    const DockNodePtr single = DockTreeEdits::insertAtDrop(leaf("A"), QStringLiteral("N"), onPanel(DropZone::center, "A"));
    ASSERT_TRUE(single->asTabs());
    EXPECT_EQ(single->asTabs()->panelIds(), test::names({"A", "N"}));
    EXPECT_EQ(single->asTabs()->activePanelId(), QStringLiteral("N"));

    const DockNodePtr grouped = DockTreeEdits::insertAtDrop(
        split("s", DockAxis::horizontal, 0.5, leaf("X"), tabs("g", {"A", "B"}, "A")), QStringLiteral("N"),
        onPanel(DropZone::center, "A"));
    const TabDockNode *group = DockTreeEdits::findTabGroup(grouped, QStringLiteral("g"));
    ASSERT_TRUE(group);
    EXPECT_EQ(group->panelIds(), test::names({"A", "B", "N"}));
    EXPECT_EQ(group->activePanelId(), QStringLiteral("N"));
}

TEST(DockTreeEditsTest, EdgeDropsSplitTheWholeTreeAQuarterForTheNewPanel)
{
    struct Case {
        DropZone zone;
        DockAxis axis;
        bool newFirst;
        double ratio;
    };
    const Case cases[] = {{DropZone::rootLeft, DockAxis::horizontal, true, 0.25},
                          {DropZone::rootRight, DockAxis::horizontal, false, 0.75},
                          {DropZone::rootTop, DockAxis::vertical, true, 0.25},
                          {DropZone::rootBottom, DockAxis::vertical, false, 0.75}};
    const DockNodePtr tree = split("s", DockAxis::horizontal, 0.5, leaf("A"), leaf("B"));
    for (const Case &c : cases) {
        const DockNodePtr result = DockTreeEdits::insertAtDrop(tree, QStringLiteral("N"), {c.zone, {}});
        const SplitDockNode *root = result->asSplit();
        ASSERT_TRUE(root);
        EXPECT_EQ(root->axis(), c.axis);
        EXPECT_DOUBLE_EQ(root->ratio(), c.ratio);
        EXPECT_EQ(c.newFirst ? root->second() : root->first(), tree);
        EXPECT_TRUE(root->id().startsWith(QStringLiteral("dock-")));
    }
    // An empty tree takes the panel alone; a target no longer in the tree
    // falls back to the edges.
    const DockNodePtr alone = DockTreeEdits::insertAtDrop(nullptr, QStringLiteral("N"), onPanel(DropZone::left, "A"));
    ASSERT_TRUE(alone && alone->asPanel());
    EXPECT_EQ(DockTreeEdits::insertAtDrop(tree, QStringLiteral("N"), onPanel(DropZone::left, "Z")), tree);
}

TEST(DockTreeEditsTest, ReorderClampsTheIndexAndActivatesTheMovedTab)
{
    const DockNodePtr tree = split("s", DockAxis::vertical, 0.4, leaf("X"), tabs("g", {"A", "B", "C", "D"}, "A"));
    struct Case {
        qsizetype index;
        QStringList order;
    };
    const Case cases[] = {{1, test::names({"A", "D", "B", "C"})}, {0, test::names({"D", "A", "B", "C"})}, {9, test::names({"A", "B", "C", "D"})}};
    for (const Case &c : cases) {
        const DockNodePtr result = DockTreeEdits::reorderTab(tree, QStringLiteral("g"), QStringLiteral("D"), c.index);
        const TabDockNode *group = DockTreeEdits::findTabGroup(result, QStringLiteral("g"));
        ASSERT_TRUE(group);
        EXPECT_EQ(group->panelIds(), c.order);
        EXPECT_EQ(group->activePanelId(), QStringLiteral("D"));
        EXPECT_DOUBLE_EQ(result->asSplit()->ratio(), 0.4);
    }
}

TEST(DockTreeEditsTest, SplitUpdateChangesOnlyThatSplit)
{
    const DockNodePtr inner = split("in", DockAxis::vertical, 0.5, leaf("B"), leaf("C"));
    const DockNodePtr tree = split("out", DockAxis::horizontal, 0.3, leaf("A"), inner);
    const DockNodePtr result = DockTreeEdits::updateSplit(tree, QStringLiteral("in"), 0.7);
    EXPECT_DOUBLE_EQ(DockTreeEdits::findSplit(result, QStringLiteral("in"))->ratio(), 0.7);
    EXPECT_DOUBLE_EQ(result->asSplit()->ratio(), 0.3);
    EXPECT_EQ(DockTreeEdits::updateSplit(tree, QStringLiteral("none"), 0.7), tree);
}

TEST(DockTreeEditsTest, VisibleTreePrunesHiddenPanels)
{
    const DockNodePtr group = tabs("g", {"A", "B", "C"}, "B");
    const DockNodePtr tree = split("s", DockAxis::horizontal, 0.5, group, leaf("D"));

    const DockNodePtr twoHidden = DockTreeEdits::visibleNode(tree, test::nameSet({"A", "B"}));
    ASSERT_TRUE(twoHidden->asSplit());
    ASSERT_TRUE(twoHidden->asSplit()->first()->asPanel());
    EXPECT_EQ(twoHidden->asSplit()->first()->asPanel()->panelId(), QStringLiteral("C"));

    const DockNodePtr allHidden = DockTreeEdits::visibleNode(tree, test::nameSet({"A", "B", "C"}));
    ASSERT_TRUE(allHidden && allHidden->asPanel());
    EXPECT_EQ(allHidden->asPanel()->panelId(), QStringLiteral("D"));

    const DockNodePtr activeHidden = DockTreeEdits::visibleNode(group, test::nameSet({"B"}));
    EXPECT_EQ(activeHidden->asTabs()->panelIds(), test::names({"A", "C"}));
    EXPECT_EQ(activeHidden->asTabs()->activePanelId(), QStringLiteral("A"));

    EXPECT_FALSE(DockTreeEdits::visibleNode(tree, test::nameSet({"A", "B", "C", "D"})));
}

} // namespace
} // namespace tavrin
