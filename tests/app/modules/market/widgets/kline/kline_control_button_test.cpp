#include "app/modules/market/widgets/kline/kline_control_button.h"

#include "app/widgets/theme/color_scheme_extension.h"
#include "app/widgets/theme/theme_scope.h"
#include "theme/app_theme_builder.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>

#include <gtest/gtest.h>

namespace tavrin {
namespace {

// A chart toolbar's plain buttons (its settings and full-screen buttons)
// take the new scheme's ink when the scheme changes under them; a button
// given a look of its own keeps it.
TEST(KlineControlButtonTest, APlainButtonTakesTheInkOfANewScheme)
{
    QWidget toolbar;
    ThemeScope::setTheme(&toolbar, buildAppTheme(Brightness::dark));
    KlineControlButton *settings = KlineControlButton::settingsButton(&toolbar);
    KlineControlButton *fullScreen = KlineControlButton::fullScreenButton(&toolbar);
    KlineControlButton own(Icon::klineGear, &toolbar);
    KlineControlButton::Look accent;
    accent.glyph = QColor(0xE0, 0x40, 0x40);
    own.setLook(accent);
    const QColor darkInk = ColorSchemeExtension::onSurfaceColor(&toolbar);
    ASSERT_EQ(settings->look().glyph, darkInk);

    ThemeScope::setTheme(&toolbar, buildAppTheme(Brightness::light));
    const QColor lightInk = ColorSchemeExtension::onSurfaceColor(&toolbar);
    ASSERT_NE(lightInk, darkInk);
    for (QWidget *button : {static_cast<QWidget *>(settings), static_cast<QWidget *>(fullScreen), static_cast<QWidget *>(&own)}) {
        QEvent styleChange(QEvent::StyleChange);
        QApplication::sendEvent(button, &styleChange);
    }
    EXPECT_EQ(settings->look().glyph, lightInk);
    EXPECT_EQ(fullScreen->look().glyph, lightInk);
    EXPECT_EQ(own.look().glyph, accent.glyph);
}

} // namespace
} // namespace tavrin
