/*
 * Drives the chart's drawing state machine through a table of cases and checks its whole visible
 * state after one step. Each case replays its preparing steps on a fresh controller, runs the
 * tested step, then compares tool, drawings, pending line, hover, preview and the number of change
 * notifications. The other tests cover the initial state, a hover price of NaN, replacing the end
 * of a drawing, and the tools' names and tap counts.
 */
#include "candlegraph/chart_draw_controller.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <vector>

namespace tavrin {
namespace {

using Tool = ChartDrawTool;

const ChartDrawAnchor kA{1000, 10.5};
const ChartDrawAnchor kB{2000, 12.25};
const ChartDrawAnchor kC{3000, 9.0};

// A controller with a counter of its change notifications.
struct Watched {
    // Member order matters: the subscription's initializer calls changed() on the controller, so
    // the controller must exist first, and destruction in reverse drops the subscription before
    // the members it touches. The callback captures this, so a Watched has to stay where it was
    // built.
    ChartDrawController controller;
    int told = 0;
    Subscription subscription = controller.changed().subscribe([this] { ++told; });
};

using Step = std::function<void(ChartDrawController &)>;

// The step makers capture their arguments by value, so a step stays valid after the maker returns
// and can run on whichever controller the loop passes in.
Step tool(Tool t)
{
    return [t](ChartDrawController &c) { c.setTool(t); };
}
Step toggle(Tool t)
{
    return [t](ChartDrawController &c) { c.toggleTool(t); };
}
Step tap(ChartDrawAnchor a)
{
    return [a](ChartDrawController &c) { c.handleTap(a); };
}
Step hover(std::optional<ChartDrawAnchor> a)
{
    return [a](ChartDrawController &c) { c.updateHover(a); };
}
Step undo()
{
    return [](ChartDrawController &c) { c.undo(); };
}
Step clear()
{
    return [](ChartDrawController &c) { c.clear(); };
}

// One row: steps that set the scene, the step under test, and the full state expected after it.
// Steps in before may notify freely, since only the notifications of step are counted.
struct Case {
    const char *label;
    std::vector<Step> before;
    Step step;
    // After the step.
    bool told;
    Tool tool;
    std::vector<ChartDrawObject> drawings;
    // A trend line waiting for its second tap, held without an end. One-tap tools leave this
    // empty, as their tap goes straight into the drawings.
    std::optional<ChartDrawObject> pending;
    std::optional<ChartDrawAnchor> hover;
    // The object in progress: the pending line ending at the hover anchor, the pending line alone
    // without a hover, or a one-tap tool's line at the hover anchor. With no tool, or a trend line
    // not yet started, it is empty even while a hover is kept.
    std::optional<ChartDrawObject> preview;
};

TEST(ChartDrawControllerTest, TheStateMachineMovesAndTellsItsListenersOnlyOnChanges)
{
    const ChartDrawObject trendFromA{Tool::trendLine, kA, std::nullopt};
    const ChartDrawObject trendAB{Tool::trendLine, kA, kB};
    const ChartDrawObject horizontalA{Tool::horizontalLine, kA, std::nullopt};
    const ChartDrawObject verticalB{Tool::verticalLine, kB, std::nullopt};
    // The trend-line rows trace a cycle. A tap at kA sets pending to kA without an end and hover
    // to kA, so the preview runs from kA to kA. The tap at kB stores the line kA to kB and clears
    // pending but leaves hover at kA. A tap at kC pends again and moves hover to kC. Choosing
    // another tool keeps the hover, so a preview shows at once, while switching the tool off
    // clears it.
    const std::vector<Case> cases{
        {"a tap without a tool", {}, tap(kA), false, Tool::none, {}, {}, {}, {}},
        {"a tap without a tool after drawings",
         {tool(Tool::horizontalLine), tap(kA), tool(Tool::none)},
         tap(kB),
         false,
         Tool::none,
         {horizontalA},
         {},
         {},
         {}},
        {"choosing a tool", {}, tool(Tool::trendLine), true, Tool::trendLine, {}, {}, {}, {}},
        {"a horizontal line takes one tap", {tool(Tool::horizontalLine)}, tap(kA), true, Tool::horizontalLine,
         {horizontalA}, {}, {}, {}},
        {"a vertical line takes one tap", {tool(Tool::verticalLine)}, tap(kB), true, Tool::verticalLine,
         {verticalB}, {}, {}, {}},
        {"the first trend-line tap pends and hovers there", {tool(Tool::trendLine)}, tap(kA), true,
         Tool::trendLine, {}, trendFromA, kA, ChartDrawObject{Tool::trendLine, kA, kA}},
        {"the second trend-line tap finishes the line",
         {tool(Tool::trendLine), tap(kA)},
         tap(kB),
         true,
         Tool::trendLine,
         {trendAB},
         {},
         kA,
         {}},
        {"a third tap starts the next line",
         {tool(Tool::trendLine), tap(kA), tap(kB)},
         tap(kC),
         true,
         Tool::trendLine,
         {trendAB},
         ChartDrawObject{Tool::trendLine, kC, std::nullopt},
         kC,
         ChartDrawObject{Tool::trendLine, kC, kC}},
        {"the rubber band follows the hover anchor",
         {tool(Tool::trendLine), tap(kA)},
         hover(kC),
         true,
         Tool::trendLine,
         {},
         trendFromA,
         kC,
         ChartDrawObject{Tool::trendLine, kA, kC}},
        {"without a hover the pending line shows alone",
         {tool(Tool::trendLine), tap(kA)},
         hover(std::nullopt),
         true,
         Tool::trendLine,
         {},
         trendFromA,
         {},
         trendFromA},
        {"the same hover anchor again", {tool(Tool::verticalLine), hover(kA)}, hover(kA), false, Tool::verticalLine,
         {}, {}, kA, ChartDrawObject{Tool::verticalLine, kA, std::nullopt}},
        {"a hover at another price of the same candle",
         {tool(Tool::horizontalLine), hover(kA)},
         hover(ChartDrawAnchor{kA.time, 11}),
         true,
         Tool::horizontalLine,
         {},
         {},
         ChartDrawAnchor{kA.time, 11},
         ChartDrawObject{Tool::horizontalLine, {kA.time, 11}, std::nullopt}},
        {"the pointer leaves", {tool(Tool::horizontalLine), hover(kA)}, hover(std::nullopt), true,
         Tool::horizontalLine, {}, {}, {}, {}},
        {"a hover without a tool is kept but told to nobody", {}, hover(kA), false, Tool::none, {}, {}, kA, {}},
        {"switching tools drops a pending trend line",
         {tool(Tool::trendLine), tap(kA)},
         tool(Tool::horizontalLine),
         true,
         Tool::horizontalLine,
         {},
         {},
         kA,
         horizontalA},
        {"choosing the active tool keeps the pending line",
         {tool(Tool::trendLine), tap(kA)},
         tool(Tool::trendLine),
         false,
         Tool::trendLine,
         {},
         trendFromA,
         kA,
         ChartDrawObject{Tool::trendLine, kA, kA}},
        {"toggling the active tool switches it off with the pending line and the hover",
         {tool(Tool::trendLine), tap(kA)},
         toggle(Tool::trendLine),
         true,
         Tool::none,
         {},
         {},
         {},
         {}},
        {"toggling another tool switches to it", {tool(Tool::trendLine)}, toggle(Tool::verticalLine), true,
         Tool::verticalLine, {}, {}, {}, {}},
        {"switching the tool off keeps the drawings",
         {tool(Tool::horizontalLine), tap(kA), hover(kB)},
         tool(Tool::none),
         true,
         Tool::none,
         {horizontalA},
         {},
         {},
         {}},
        {"undo of a pending line keeps the drawings",
         {tool(Tool::trendLine), tap(kA), tap(kB), tap(kC)},
         undo(),
         true,
         Tool::trendLine,
         {trendAB},
         {},
         kC,
         {}},
        {"undo removes the newest drawing",
         {tool(Tool::horizontalLine), tap(kA), tool(Tool::verticalLine), tap(kB)},
         undo(),
         true,
         Tool::verticalLine,
         {horizontalA},
         {},
         {},
         {}},
        {"undo with nothing to undo", {tool(Tool::trendLine)}, undo(), false, Tool::trendLine, {}, {}, {}, {}},
        {"clear drops the pending line and every drawing",
         {tool(Tool::trendLine), tap(kA), tap(kB), tap(kC)},
         clear(),
         true,
         Tool::trendLine,
         {},
         {},
         kC,
         {}},
        {"clear with nothing to clear", {tool(Tool::verticalLine)}, clear(), false, Tool::verticalLine, {}, {}, {},
         {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        Watched watched;
        ChartDrawController &controller = watched.controller;
        for (const Step &step : c.before)
            step(controller);
        const int toldBefore = watched.told;
        c.step(controller);
        // A step tells once even when it changes several things: finishing a trend line alters
        // both drawings and pending, yet adds 1. A hover without a tool adds 0 although
        // hoverAnchor() changes, as the preview stays empty.
        EXPECT_EQ(watched.told - toldBefore, c.told ? 1 : 0);
        EXPECT_EQ(controller.tool(), c.tool);
        EXPECT_EQ(std::vector<ChartDrawObject>(controller.drawings().begin(), controller.drawings().end()),
                  c.drawings);
        EXPECT_EQ(controller.hasDrawings(), !c.drawings.empty());
        EXPECT_EQ(controller.pending(), c.pending);
        EXPECT_EQ(controller.hoverAnchor(), c.hover);
        EXPECT_EQ(controller.previewObject(), c.preview);
        // A pending line alone is enough to undo or clear, so after one trend-line tap both are
        // true while hasDrawings() is still false.
        EXPECT_EQ(controller.canUndo(), c.pending.has_value() || !c.drawings.empty());
        EXPECT_EQ(controller.canClear(), controller.canUndo());
    }
}

TEST(ChartDrawControllerTest, ANewControllerHasNoToolAndNothingToUndo)
{
    const ChartDrawController controller;
    EXPECT_EQ(controller.tool(), Tool::none);
    EXPECT_TRUE(controller.drawings().empty());
    EXPECT_FALSE(controller.pending());
    EXPECT_FALSE(controller.hoverAnchor());
    EXPECT_FALSE(controller.previewObject());
    EXPECT_FALSE(controller.canUndo());
    EXPECT_FALSE(controller.canClear());
}

TEST(ChartDrawControllerTest, AHoverPriceThatIsNoNumberCountsAsAChangeEveryTime)
{
    Watched watched;
    watched.controller.setTool(Tool::horizontalLine);
    const ChartDrawAnchor odd{kA.time, std::numeric_limits<double>::quiet_NaN()};
    watched.controller.updateHover(odd);
    watched.controller.updateHover(odd);
    // One notification comes from choosing the tool and one from each hover. NaN compares unequal
    // even to itself, so the repeated anchor never matches the stored one; with a price of 10.5
    // the total would be 2.
    EXPECT_EQ(watched.told, 3);
}

TEST(ChartDrawObjectTest, CopyWithTakesOnlyTheEnd)
{
    const ChartDrawObject line{Tool::trendLine, kA, kB};
    // Leaving the argument out keeps kB, while passing nullopt removes the end. A plain optional
    // parameter defaulting to nullopt could not tell these two calls apart.
    EXPECT_EQ(line.copyWith(), line);
    EXPECT_EQ(line.copyWith(kC), (ChartDrawObject{Tool::trendLine, kA, kC}));
    EXPECT_EQ(line.copyWith(std::nullopt), (ChartDrawObject{Tool::trendLine, kA, std::nullopt}));
}

TEST(ChartDrawToolTest, TextFormsAndTapCounts)
{
    struct Case {
        Tool tool;
        const char *text;
        bool oneTap;
    };
    const Case cases[] = {
        {Tool::none, "ChartDrawTool.none", false},
        {Tool::trendLine, "ChartDrawTool.trendLine", false},
        {Tool::horizontalLine, "ChartDrawTool.horizontalLine", true},
        {Tool::verticalLine, "ChartDrawTool.verticalLine", true},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(chartDrawToolName(c.tool), QString::fromLatin1(c.text));
        EXPECT_EQ(isOneTapTool(c.tool), c.oneTap) << c.text;
    }
}

} // namespace
} // namespace tavrin
