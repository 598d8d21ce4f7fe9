#include "app/modules/home/workbench/layout/workbench_test_trees.h"
#include "app/modules/home/workbench/workspace/workspace_controller.h"
#include "app/modules/home/workbench/workspace/workspace_test_definitions.h"

#include <gtest/gtest.h>

#include <functional>

namespace tavrin {
namespace {

using test::describe;
using test::tree;

QString id(const char *text)
{
    return QString::fromUtf8(text);
}

// Each case starts from a default tree, runs its steps (close, reopen with a
// proposed tree, ...) and checks the tree after the last one. Fresh split
// ids are written "~".
TEST(PanelReinsertion, ReopenedPanelsReturnToTheirRestorePlaces)
{
    using Step = std::function<bool(WorkspaceController &)>;
    const auto close = [](const char *panel) -> Step {
        return [panel](WorkspaceController &c) { return c.closePanel(id(panel)).ok; };
    };
    const auto reopen = [](const char *panel, const char *proposed = nullptr) -> Step {
        return [panel, proposed](WorkspaceController &c) {
            return c.reopenPanel(id(panel), proposed ? tree(proposed) : nullptr).ok;
        };
    };
    struct Case {
        const char *name;
        const char *defaultTree;
        std::vector<Step> steps;
        const char *expected;
    };
    const Case cases[] = {
        {"the same branch is still there", "s:H0.78(A, B)", {close("B"), reopen("B")}, "~:H0.78(A, B)"},
        {"the first side comes back first", "s:V0.3(A, B)", {close("A"), reopen("A")}, "~:V0.3(A, B)"},
        {"the anchor joined a tab group", "s:H0.78(A, B)",
         {close("B"), reopen("C", "g:T[*A, C]"), reopen("B")}, "g:T[*A, C, B]"},
        {"the anchor's leaf still holds the old neighbours", "s:H0.78(A, B)",
         {close("B"), reopen("C", "t:H0.5(A, C)"), reopen("B")}, "t:H0.5(~:H0.78(A, B), C)"},
        {"the branch lost a panel: beside the anchor", "s:H0.7(t:H0.5(A, D), B)",
         {close("B"), close("D"), reopen("B")}, "~:H0.7(A, B)"},
        {"the tab group still exists", "g:T[A, *B, C]", {close("B"), reopen("B")}, "g:T[A, C, *B]"},
        {"the tab group collapsed", "g:T[A, *B]", {close("A"), reopen("A")}, "~:H0.5(A, B)"},
        {"the collapsed group's last tab", "g:T[*A, B]", {close("B"), reopen("B")}, "~:H0.5(A, B)"},
        {"no place found: news goes below", "s:H0.5(A, news)",
         {close("news"), close("A"), reopen("C", "C"), reopen("news")}, "~:V0.68(C, news)"},
        {"no place found: others go right", "s:H0.5(A, chart)",
         {close("chart"), close("A"), reopen("C", "C"), reopen("chart")}, "~:H0.78(C, chart)"},
        {"into an empty workspace", "s:H0.5(A, B)", {close("A"), close("B"), reopen("B")}, "B"},
    };
    for (const Case &c : cases) {
        WorkspaceController controller(test::definitionWith(c.defaultTree, {"A", "B", "C", "D", "news", "chart"}));
        for (std::size_t i = 0; i < c.steps.size(); ++i)
            ASSERT_TRUE(c.steps[i](controller)) << c.name << ", step " << i + 1;
        EXPECT_EQ(describe(controller.state().tree()), c.expected) << c.name;
    }
}

TEST(PanelReinsertion, AnchorTabGroupTakesTheRecordedTabPlace)
{
    // A restore point from a tab group that is gone, whose anchor now sits in
    // another group: the panel joins it at its old index and becomes active
    // when it was the active tab.
    WorkspaceController controller(test::definitionWith("g:T[A, *B, C]", {"A", "B", "C", "D"}));
    ASSERT_TRUE(controller.closePanel(id("B")).ok);
    ASSERT_TRUE(controller.reopenPanel(id("D"), tree("h:T[*D, C, A]")).ok);
    ASSERT_TRUE(controller.reopenPanel(id("B")).ok);
    EXPECT_EQ(describe(controller.state().tree()), "g:T[D, *B, C, A]");
}

} // namespace
} // namespace tavrin
