/*
 * Tests the pure tree operations of the docking layout: listing, validating, normalizing and
 * removing panels. Trees are written as text, parsed by tree() and turned back by describe(). In
 * that text "s:H0.7(a, b)" is a horizontal split with id s that gives its first side 0.7, V marks
 * a vertical split, "g:T[a, *b]" is a tab group with b active, and a bare word is a panel. An
 * absent tree is described as "none". Nodes are shared between old and new trees, so some tests
 * compare pointers and not only content.
 */
#include "app/modules/home/workbench/layout/dock_layout_engine.h"
#include "app/modules/home/workbench/layout/panel_dock_node.h"
#include "app/modules/home/workbench/layout/split_dock_node.h"
#include "app/modules/home/workbench/layout/workbench_test_trees.h"

#include <gtest/gtest.h>

namespace tavrin {
namespace {

using test::describe;
using test::ids;
using test::tree;

// The walk goes depth first, first side before second, and lists tabs in their stored order
// whichever is active. A null tree has no panels.
TEST(DockLayoutEngine, PanelIdsListLeavesInLayoutOrder)
{
    EXPECT_EQ(DockLayoutEngine::panelIds(tree("r:H0.5(s:V0.5(a, g:T[*b, c]), d)")),
              (QStringList{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"), QStringLiteral("d")}));
    EXPECT_TRUE(DockLayoutEngine::panelIds(nullptr).isEmpty());
    EXPECT_TRUE(DockLayoutEngine::contains(tree("r:H0.5(a, g:T[*b, c])"), QStringLiteral("c")));
    EXPECT_FALSE(DockLayoutEngine::contains(nullptr, QStringLiteral("a")));
}

// A horizontal ratio may run from 0.08 to 0.92, while a vertical one may go down to 0.001; NaN and
// infinity fail on either axis. A group needs at least two different panels, and a lone tab gets
// the same message as a repeated one. Node ids must be unique among nodes but may equal a panel
// id, as in "a:H0.5(a, b)". A null tree is valid.
TEST(DockLayoutEngine, ValidateReportsTheFirstBrokenRule)
{
    struct Case {
        DockNodePtr tree;
        const char *message; // nullptr: valid
    };
    const Case cases[] = {
        {nullptr, nullptr},
        {tree("s:H0.92(a, b)"), nullptr},
        {tree("s:H0.921(a, b)"), "Split ratio is outside the supported range."},
        {tree("s:H0.0799(a, b)"), "Split ratio is outside the supported range."},
        {tree("s:V0.001(a, b)"), nullptr},
        {tree("s:Vnan(a, b)"), "Split ratio is outside the supported range."},
        {tree("s:Hinf(a, b)"), "Split ratio is outside the supported range."},
        {tree("g:T[*a]"), "Tab groups must contain unique panel instances."},
        {tree("g:T[*a, a]"), "Tab groups must contain unique panel instances."},
        {tree("g:T[a, b]"), "Active tab must belong to its tab group."},
        {tree("g:T[*a, z]"), "Unknown panel instance: z"},
        {std::make_shared<PanelDockNode>(QStringLiteral(" ")), "Panel instance ID must not be empty."},
        {tree("z"), "Unknown panel instance: z"},
        {tree("s:H0.5(a, a)"), "Duplicate panel instance: a"},
        {tree("s:H0.5(a, g:T[*b, a])"), "Duplicate panel instance: a"},
        {tree("x:H0.5(x:V0.5(a, b), c)"), "Duplicate layout node ID: x"},
        {tree("x:H0.5(a, x:T[*b, c])"), "Duplicate layout node ID: x"},
        {tree("a:H0.5(a, b)"), nullptr},
        // A split is checked before its sides.
        {tree("s:H0.95(z, a)"), "Split ratio is outside the supported range."},
    };
    // The blank id is listed as known, so the case with a blank panel can fail only for being
    // blank and not for being unknown.
    const QSet<QString> known = ids({"a", "b", "c", " "});
    for (const Case &c : cases) {
        const DockValidation result = DockLayoutEngine::validate(c.tree, known);
        if (!c.message) {
            EXPECT_TRUE(result.valid) << describe(c.tree) << ": " << result.message.value_or(QString()).toStdString();
            EXPECT_FALSE(result.message.has_value());
        } else {
            EXPECT_FALSE(result.valid) << describe(c.tree);
            EXPECT_EQ(result.message, QString::fromUtf8(c.message)) << describe(c.tree);
        }
    }
}

// Unknown panels and repeats go first, the earliest place in layout order being kept. A group left
// with one tab becomes that panel, and a split left with one side becomes that side. So "s:H0.5(a,
// g:T[*a, b])" loses the second a, g shrinks to b, and the result is "s:H0.5(a, b)". A ratio that
// is not finite becomes 0.5, while a finite one is clamped to its axis.
TEST(DockLayoutEngine, NormalizeRepairsTreesIntoValidOnes)
{
    struct Case {
        const char *tree;
        const char *expected;
    };
    // Ids are claimed by the sides before their parent, and a name already in use is skipped. In
    // the last case the sides hold x-recovered-0 and x, so the root, also called x, has to take
    // x-recovered-1.
    const Case cases[] = {
        {"g:T[*a, a, b]", "g:T[*a, b]"},
        {"g:T[*a, z]", "a"},
        {"g:T[z, *y]", "none"},
        {"g:T[a, *z, b]", "g:T[*a, b]"},
        {"s:H0.5(a, z)", "a"},
        {"s:H0.5(z, y)", "none"},
        {"s:Hinf(a, b)", "s:H0.5(a, b)"},
        {"s:Vnan(a, b)", "s:V0.5(a, b)"},
        {"s:H0.99(a, b)", "s:H0.92(a, b)"},
        {"s:V0(a, b)", "s:V0.001(a, b)"},
        {"s:H0.5(a, g:T[*a, b])", "s:H0.5(a, b)"},
        {"s:H0.3(t:V0.4(z, a), g:T[*b, c])", "s:H0.3(a, g:T[*b, c])"},
        // The inner node claims the id first; later ones are renamed in turn.
        {"x:H0.5(a, x:H0.5(b, c))", "x-recovered-0:H0.5(a, x:H0.5(b, c))"},
        {"x:H0.5(x:T[*a, b], x:H0.5(c, d))", "x-recovered-1:H0.5(x:T[*a, b], x-recovered-0:H0.5(c, d))"},
        {"x:H0.5(x-recovered-0:H0.5(a, b), x:V0.5(c, d))", "x-recovered-1:H0.5(x-recovered-0:H0.5(a, b), x:V0.5(c, d))"},
    };
    const QSet<QString> allowed = ids({"a", "b", "c", "d"});
    for (const Case &c : cases) {
        const DockNodePtr normalized = DockLayoutEngine::normalize(tree(c.tree), allowed);
        EXPECT_EQ(describe(normalized), c.expected) << c.tree;
        // The output must also pass validation against the same panel set, which ties the two
        // functions together.
        EXPECT_TRUE(DockLayoutEngine::validate(normalized, allowed).valid) << c.tree;
    }
}

// These comparisons are between node pointers. A tree that needs no repair comes back as the same
// object. When only g changes, the root is made anew but still points to the old first side.
TEST(DockLayoutEngine, NormalizeSharesWhatNeedsNoRepair)
{
    const QSet<QString> allowed = ids({"a", "b", "c", "d"});
    const DockNodePtr valid = tree("r:H0.3(s:V0.4(a, b), g:T[c, *d])");
    EXPECT_EQ(DockLayoutEngine::normalize(valid, allowed), valid);

    const DockNodePtr partly = tree("r:H0.3(s:V0.4(a, b), g:T[c, *z])");
    const DockNodePtr repaired = DockLayoutEngine::normalize(partly, allowed);
    EXPECT_EQ(describe(repaired), "r:H0.3(s:V0.4(a, b), c)");
    EXPECT_NE(repaired, partly);
    EXPECT_EQ(repaired->asSplit()->first(), partly->asSplit()->first());
}

// The restore point describes the place before removal. For a split side, ratio is the removed
// panel's own share: b leaves "s:H0.7(a, b)" with 1 - 0.7, which prints as 0.30000000000000004.
// For a tab, axis and ratio are horizontal and 0.5, and the anchor is the tab that moves into its
// index, or the last one left: removing b at index 1 from a, b, c gives c. layoutPath lists the
// splits from the root down.
TEST(DockLayoutEngine, RemovePanelRecordsWhereThePanelStood)
{
    struct Case {
        const char *tree;
        const char *panel;
        const char *expected;
        bool removed;
        const char *restorePoint; // compact JSON, or nullptr for none
    };
    const Case cases[] = {
        {"s:H0.7(a, b)", "b", "a", true,
         R"({"anchorPanelId":"a","axis":"horizontal","ratio":0.30000000000000004,"beforeAnchor":false,)"
         R"("parentSplitId":"s","layoutPath":["s:second"],"adjacentPanelIds":["a"],"tabGroupId":null,)"
         R"("tabIndex":null,"activeTabId":null})"},
        {"g:T[a, *b, c]", "b", "g:T[*a, c]", true,
         R"({"anchorPanelId":"c","axis":"horizontal","ratio":0.5,"beforeAnchor":false,"parentSplitId":null,)"
         R"("layoutPath":[],"adjacentPanelIds":["a","c"],"tabGroupId":"g","tabIndex":1,"activeTabId":"b"})"},
        {"g:T[a, *b, c]", "c", "g:T[a, *b]", true,
         R"({"anchorPanelId":"b","axis":"horizontal","ratio":0.5,"beforeAnchor":false,"parentSplitId":null,)"
         R"("layoutPath":[],"adjacentPanelIds":["a","b"],"tabGroupId":"g","tabIndex":2,"activeTabId":"b"})"},
        {"g:T[a, *b, c]", "a", "g:T[*b, c]", true,
         R"({"anchorPanelId":"b","axis":"horizontal","ratio":0.5,"beforeAnchor":true,"parentSplitId":null,)"
         R"("layoutPath":[],"adjacentPanelIds":["b","c"],"tabGroupId":"g","tabIndex":0,"activeTabId":"b"})"},
        {"s:H0.7(a, b)", "z", "s:H0.7(a, b)", false, nullptr},
        {"a", "a", "none", true, nullptr},
        {"r:V0.6(s:H0.7(a, b), c)", "a", "r:V0.6(b, c)", true,
         R"({"anchorPanelId":"b","axis":"horizontal","ratio":0.7,"beforeAnchor":true,"parentSplitId":"s",)"
         R"("layoutPath":["r:first","s:first"],"adjacentPanelIds":["b"],"tabGroupId":null,"tabIndex":null,)"
         R"("activeTabId":null})"},
        {"r:H0.4(s:V0.5(a, b), c)", "c", "s:V0.5(a, b)", true,
         R"({"anchorPanelId":"a","axis":"horizontal","ratio":0.6,"beforeAnchor":false,"parentSplitId":"r",)"
         R"("layoutPath":["r:second"],"adjacentPanelIds":["a","b"],"tabGroupId":null,"tabIndex":null,)"
         R"("activeTabId":null})"},
        // Leaving a group of two under a split: the group collapses to its other tab.
        {"r:H0.4(a, g:T[*b, c])", "b", "r:H0.4(a, c)", true,
         R"({"anchorPanelId":"c","axis":"horizontal","ratio":0.5,"beforeAnchor":true,"parentSplitId":"r",)"
         R"("layoutPath":["r:second"],"adjacentPanelIds":["c"],"tabGroupId":"g","tabIndex":0,"activeTabId":"b"})"},
        {"r:H0.4(a, g:T[*b])", "b", "a", true,
         R"({"anchorPanelId":null,"axis":"horizontal","ratio":0.5,"beforeAnchor":true,"parentSplitId":"r",)"
         R"("layoutPath":["r:second"],"adjacentPanelIds":[],"tabGroupId":"g","tabIndex":0,"activeTabId":"b"})"},
    };
    for (const Case &c : cases) {
        // The flag and the restore point are separate results: removing the only panel reports
        // success with no tree and no restore point, while an unknown panel leaves the tree as it
        // was and reports false.
        const DockRemoval removal = DockLayoutEngine::removePanel(tree(c.tree), QString::fromUtf8(c.panel));
        EXPECT_EQ(describe(removal.tree), c.expected) << c.tree << " - " << c.panel;
        EXPECT_EQ(removal.removed, c.removed) << c.tree << " - " << c.panel;
        if (!c.restorePoint) {
            EXPECT_FALSE(removal.restorePoint.has_value()) << c.tree << " - " << c.panel;
            continue;
        }
        ASSERT_TRUE(removal.restorePoint.has_value()) << c.tree << " - " << c.panel;
        // Comparing the compact text also fixes the key order and the exact printed form of the
        // numbers.
        EXPECT_EQ(Json::compact(removal.restorePoint->toJson()).toStdString(), c.restorePoint)
            << c.tree << " - " << c.panel;
    }
}

// Removing c collapses t to d and rebuilds the root, but s must remain the same object. Removing
// an unknown panel returns the very root that was passed in.
TEST(DockLayoutEngine, RemovePanelSharesTheUntouchedSide)
{
    const DockNodePtr before = tree("r:H0.4(s:V0.5(a, b), t:V0.5(c, d))");
    const DockRemoval removal = DockLayoutEngine::removePanel(before, QStringLiteral("c"));
    EXPECT_EQ(describe(removal.tree), "r:H0.4(s:V0.5(a, b), d)");
    EXPECT_EQ(removal.tree->asSplit()->first(), before->asSplit()->first());

    const DockRemoval untouched = DockLayoutEngine::removePanel(before, QStringLiteral("z"));
    EXPECT_EQ(untouched.tree, before);
}

} // namespace
} // namespace tavrin
