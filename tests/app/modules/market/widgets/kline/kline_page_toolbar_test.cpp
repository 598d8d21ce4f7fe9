/*
 * Checks the chart page's toolbar against the controller in both directions: a new period or line
 * mode has to change the buttons, and a pressed button has to change the controller's values. Each
 * test registers a controller before it makes a bar, since the bar is built on the fixture's
 * logic. Colours are checked apart from clicks, by asking for the active and idle look under each
 * scheme.
 */
#include "app/modules/market/widgets/kline/kline_page_toolbar.h"

#include "app/modules/market/widgets/kline/controllers/k_line_logic.h"
#include "app/modules/market/widgets/kline/kline_control_button.h"
#include "app/modules/market/widgets/kline/kline_text_button.h"
#include "app/modules/market/widgets/kline/kline_view_fixture.h"
#include "theme/app_theme_builder.h"

#include <gtest/gtest.h>

namespace tavrin {
namespace {

using K = KlineTypeEnum;

class KlinePageToolbarTest : public test::KlineViewFixture {
protected:
    std::unique_ptr<KlinePageToolbar> toolbar(bool showVol)
    {
        auto made = std::make_unique<KlinePageToolbar>(logic, showVol);
        made->resize(480, 40);
        // Qt reports a child as visible only while its parents are shown, so without this the
        // visibility checks could not succeed.
        made->show();
        return made;
    }
};

TEST_F(KlinePageToolbarTest, TheLineSwitchAndOverlaysHideInTheRealTimeLineAndOverlaysInLineMode)
{
    registerController(K::oneMinute);
    const auto bar = toolbar(false);
    struct Case {
        K period;
        bool line;
        bool switchShown, overlaysShown;
        Icon switchGlyph;
    };
    // The switch depends on the period alone, the overlays need a period other than real time and
    // line mode off, and the glyph depends on line mode alone: it shows the mode a press would
    // lead to, so candles while the line is on.
    const Case cases[] = {
        {K::oneMinute, false, true, true, Icon::klineLineChart},
        {K::oneMinute, true, true, false, Icon::klineCandlestick},
        {K::realTime, false, false, false, Icon::klineLineChart},
        {K::realTime, true, false, false, Icon::klineCandlestick},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(::testing::Message() << value(c.period).toString().toStdString() << c.line);
        // The bar already exists here, so it has to follow both setters by itself.
        logic->setPeriod(c.period);
        logic->setIsLine(c.line);
        EXPECT_EQ(bar->lineSwitch()->isVisible(), c.switchShown);
        EXPECT_EQ(bar->lineSwitch()->glyph(), c.switchGlyph);
        EXPECT_EQ(bar->maButton()->isVisible(), c.overlaysShown);
        EXPECT_EQ(bar->bollButton()->isVisible(), c.overlaysShown);
        EXPECT_TRUE(bar->gridButton()->isVisible());
    }
    logic->setPeriod(K::oneMinute);
    logic->setIsLine(true);
    bar->lineSwitch()->click();
    EXPECT_FALSE(logic->isLine().value());
    // The starting value is read rather than assumed, so the checks hold whichever way the grid
    // begins.
    const bool hidden = logic->hideGrid().value();
    bar->gridButton()->click();
    EXPECT_EQ(logic->hideGrid().value(), !hidden);
    EXPECT_EQ(bar->gridButton()->glyph(), hidden ? Icon::klineBarChart : Icon::klineMonthGrid);
}

TEST_F(KlinePageToolbarTest, MaAndBollButtonsLightTheOneOverlayShown)
{
    registerController();
    logic->setIsLine(false);
    const auto bar = toolbar(false);
    bar->maButton()->click();
    EXPECT_TRUE(bar->maButton()->isActive());
    bar->bollButton()->click();
    EXPECT_FALSE(logic->showMA().value());
    EXPECT_TRUE(logic->showBoll().value());
    EXPECT_FALSE(bar->maButton()->isActive());
    EXPECT_TRUE(bar->bollButton()->isActive());
    // Pressing the lit button clears its overlay and does not bring the earlier one back.
    bar->bollButton()->click();
    EXPECT_FALSE(logic->showMA().value());
    EXPECT_FALSE(logic->showBoll().value());
    EXPECT_FALSE(bar->bollButton()->isActive());
}

TEST_F(KlinePageToolbarTest, TheVolButtonIsOfferedWithShowVolAndLitWhileTheVolumeIsHidden)
{
    registerController();
    EXPECT_EQ(toolbar(false)->volButton(), nullptr);
    const auto bar = toolbar(true);
    ASSERT_NE(bar->volButton(), nullptr);
    // The light is the reverse of the volume's visibility: unlit while it is shown, lit once it is
    // hidden.
    EXPECT_FALSE(bar->volButton()->isActive());
    bar->volButton()->click();
    EXPECT_TRUE(logic->volHidden().value());
    EXPECT_TRUE(bar->volButton()->isActive());
}

TEST_F(KlinePageToolbarTest, ActiveTextButtonsUseTheSchemesPrimaryAtTheirOpacities)
{
    registerController();
    const auto bar = toolbar(false);
    for (const Brightness brightness : {Brightness::dark, Brightness::light}) {
        SCOPED_TRACE(int(brightness));
        ThemeScope::setTheme(bar.get(), buildAppTheme(brightness));
        const auto active = KlineTextButton::colors(bar->maButton(), true);
        const auto idle = KlineTextButton::colors(bar->maButton(), false);
        const bool dark = brightness == Brightness::dark;
        EXPECT_NEAR(active.background.alphaF(), dark ? 0.16 : 0.10, 0.01);
        EXPECT_NEAR(active.border.alphaF(), dark ? 0.24 : 0.18, 0.01);
        // rgb() leaves the opacity out, so this compares the hue only; text and background share
        // it while their alphas differ.
        EXPECT_EQ(active.text.rgb(), active.background.rgb());
        EXPECT_NEAR(idle.text.alphaF(), 0.8, 0.01);
        EXPECT_EQ(idle.background.alpha(), 0);
    }
    EXPECT_GE(bar->maButton()->sizeHint().height(), KlineTextButton::minimumHeight);
}

} // namespace
} // namespace tavrin
