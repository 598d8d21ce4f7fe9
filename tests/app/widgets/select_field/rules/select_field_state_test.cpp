/*
 * Tests the state behind a select field without a widget: the menu entries, the shown label, and
 * whether a choice counts as new. Choices go by menu index, where 0 is the "all" entry without a
 * value and the options follow from 1. An owner's value arrives through follow() instead and is
 * matched by value.
 */
#include "app/widgets/select_field/rules/select_field_state.h"

#include <gtest/gtest.h>

namespace tavrin {
namespace {

// With bool options, false is a real value (Sell) and must stay distinct from the absent value
// that stands for "all".
SelectFieldState<bool> direction()
{
    return SelectFieldState<bool>({{true, QStringLiteral("Buy")}, {false, QStringLiteral("Sell")}}, QStringLiteral("All"));
}

TEST(SelectFieldStateTest, StartsOnAllWithAllFirstInTheMenu)
{
    const SelectFieldState<bool> state = direction();
    EXPECT_EQ(state.label(), QStringLiteral("All"));
    EXPECT_FALSE(state.isOpen());
    ASSERT_EQ(state.menuItems().size(), 3);
    EXPECT_FALSE(state.menuItems().at(0).value.has_value());
    EXPECT_EQ(state.menuItems().at(1).value, true);
    EXPECT_EQ(state.menuItems().at(2).label, QStringLiteral("Sell"));
}

TEST(SelectFieldStateTest, ReportsOnlyAChoiceThatDiffersFromTheShownOne)
{
    // Each step opens the menu and chooses an entry.
    struct Step {
        int choose;
        bool reported;
        const char *label;
    };
    // The steps share one state, so their order matters: entry 1 is reported when it replaces
    // "All", not when chosen again, and entry 0 is then a change once more.
    const Step steps[] = {{0, false, "All"}, {1, true, "Buy"}, {1, false, "Buy"}, {0, true, "All"}, {2, true, "Sell"}};
    SelectFieldState<bool> state = direction();
    for (const Step &step : steps) {
        state.toggleOpen();
        ASSERT_TRUE(state.isOpen());
        EXPECT_EQ(state.choose(step.choose), step.reported) << step.label;
        EXPECT_FALSE(state.isOpen()) << "a choice closes the menu";
        EXPECT_EQ(state.label(), QLatin1String(step.label));
    }
}

TEST(SelectFieldStateTest, OwnerValueOverridesOnlyWhenPresent)
{
    SelectFieldState<bool> state = direction();
    state.toggleOpen();
    state.choose(1);
    state.follow(std::nullopt);
    EXPECT_EQ(state.label(), QStringLiteral("Buy")) << "an absent owner value leaves the shown choice";
    // A present false selects Sell; it must not be treated like the absent value above.
    state.follow(false);
    EXPECT_EQ(state.label(), QStringLiteral("Sell"));

    // Equal values: the owner's value shows the first, a choice of the
    // second is still a different choice.
    SelectFieldState<int> twins({{7, QStringLiteral("first")}, {7, QStringLiteral("second")}}, QStringLiteral("All"));
    twins.follow(7);
    EXPECT_EQ(twins.label(), QStringLiteral("first"));
    twins.toggleOpen();
    // Both options carry 7, so comparing values would find no change; entry 2 after entry 1 still
    // has to be reported.
    EXPECT_TRUE(twins.choose(2));
    EXPECT_EQ(twins.label(), QStringLiteral("second"));
    twins.follow(8);
    EXPECT_EQ(twins.label(), QStringLiteral("second")) << "a value no option carries changes nothing";
}

} // namespace
} // namespace tavrin
