/*
 * Drives the drawing toolbar by clicks and compares what its buttons show with the state of the
 * chart's draw controller. Picks go through the tool menu, while taps are handed straight to the
 * controller, as no chart view is built here. Toolbar and test share one logic object, so a change
 * made on either side has to show on the other.
 */
#include "app/modules/market/widgets/kline/kline_drawing_tools.h"

#include "app/modules/market/widgets/kline/controllers/k_line_logic.h"
#include "app/modules/market/widgets/kline/kline_control_button.h"
#include "app/modules/market/widgets/kline/kline_view_fixture.h"

#include <QAbstractButton>
#include <QMenu>

#include <gtest/gtest.h>

namespace tavrin {
namespace {

class KlineDrawingToolsTest : public test::KlineViewFixture {
protected:
    void SetUp() override
    {
        // The base set-up prepares the candles before a controller asks for them, and
        // registerController fills the logic that the toolbar is built on, so these steps keep
        // this order.
        KlineViewFixture::SetUp();
        registerController();
        tools = std::make_unique<KlineDrawingTools>(logic);
        tools->show();
    }

    // Opens the menu and presses the entry of the tool.
    void pick(const char *entry)
    {
        tools->toolButton()->click();
        // A failed ASSERT leaves only pick; the calling test records the failure and runs on.
        ASSERT_NE(tools->menu(), nullptr);
        auto *button = tools->menu()->findChild<QAbstractButton *>(QString::fromLatin1(entry));
        ASSERT_NE(button, nullptr) << entry;
        button->click();
        QCoreApplication::processEvents();
    }

    std::unique_ptr<KlineDrawingTools> tools;
};

TEST_F(KlineDrawingToolsTest, TheMenuListsTheToolsAndAPickTogglesOne)
{
    tools->toolButton()->click();
    ASSERT_NE(tools->menu(), nullptr);
    QStringList entries;
    // A star marks an entry whose current property is set, so an expected text without stars also
    // proves that no tool starts out active.
    for (const auto *entry : tools->menu()->findChildren<QAbstractButton *>())
        entries << entry->objectName() + (entry->property("current").toBool() ? QStringLiteral("*") : QString());
    EXPECT_EQ(entries.join(u' '), QStringLiteral("kline-draw-tool-trendLine kline-draw-tool-horizontalLine "
                                                 "kline-draw-tool-verticalLine"));
    EXPECT_GE(tools->menu()->minimumWidth(), KlineDrawingTools::menuMinimumWidth);
    tools->menu()->close();
    const QColor idleFace = tools->toolButton()->look().background;

    pick("kline-draw-tool-trendLine");
    EXPECT_EQ(logic->drawController->tool(), ChartDrawTool::trendLine);
    EXPECT_TRUE(tools->toolButton()->property("active").toBool());
    EXPECT_NE(tools->toolButton()->look().background, idleFace);
    tools->toolButton()->click();
    EXPECT_TRUE(tools->menu()->findChild<QAbstractButton *>(QStringLiteral("kline-draw-tool-trendLine"))
                    ->property("current")
                    .toBool())
        << "the active tool is marked";
    tools->menu()->close();

    // Picking the active tool a second time switches it off and gives the button its idle face
    // back.
    pick("kline-draw-tool-trendLine");
    EXPECT_EQ(logic->drawController->tool(), ChartDrawTool::none);
    EXPECT_FALSE(tools->toolButton()->property("active").toBool());
    EXPECT_EQ(tools->toolButton()->look().background, idleFace);

    pick("kline-draw-tool-verticalLine");
    pick("kline-draw-tool-horizontalLine");
    EXPECT_EQ(logic->drawController->tool(), ChartDrawTool::horizontalLine) << "another tool replaces the active one";
}

TEST_F(KlineDrawingToolsTest, UndoAndClearAreEnabledOnlyWithSomethingToTakeBack)
{
    EXPECT_FALSE(tools->undoButton()->isEnabled());
    EXPECT_FALSE(tools->clearButton()->isEnabled());

    ChartDrawController &draw = *logic->drawController;
    draw.setTool(ChartDrawTool::trendLine);
    // A trend line is still pending after one tap, so undo is enabled although no drawing is
    // finished.
    draw.handleTap({test::utc("2024-05-06T11:00:00Z"), 1.1});
    EXPECT_TRUE(tools->undoButton()->isEnabled()) << "a pending line";
    tools->undoButton()->click();
    EXPECT_FALSE(draw.pending().has_value());
    EXPECT_FALSE(tools->undoButton()->isEnabled());

    draw.setTool(ChartDrawTool::horizontalLine);
    // Each tap completes a horizontal line and the tool stays on: two taps give two drawings, undo
    // leaves one and clear leaves none.
    draw.handleTap({test::utc("2024-05-06T11:00:00Z"), 1.1});
    draw.handleTap({test::utc("2024-05-06T11:01:00Z"), 1.2});
    EXPECT_TRUE(tools->clearButton()->isEnabled());
    tools->undoButton()->click();
    EXPECT_EQ(draw.drawings().size(), 1u) << "undo drops the newest";
    tools->clearButton()->click();
    EXPECT_FALSE(draw.hasDrawings());
    EXPECT_FALSE(tools->undoButton()->isEnabled());
    EXPECT_FALSE(tools->clearButton()->isEnabled());
}

} // namespace
} // namespace tavrin
