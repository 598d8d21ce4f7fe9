/*
 * Shows notices on a toast host inside a plain window and checks their text, place, lifetime and
 * colours. The fixture's virtual clock decides when a toast ends, so its last millisecond can be
 * tested exactly.
 */
#include "app/widgets/toast/toast_host.h"

#include "app/utils/clock/virtual_clock.h"
#include "app/widgets/theme/color_scheme_extension.h"
#include "app/widgets/theme/theme_scope.h"
#include "theme/app_theme_builder.h"

#include <gtest/gtest.h>

#include <QLabel>

#include <cstdlib>

namespace tavrin {
namespace {

using namespace std::chrono_literals;

class ToastHostTest : public ::testing::Test {
protected:
    QLabel *label() const { return host->findChild<QLabel *>(); }

    VirtualClock clock;
    Clock::Override useClock{clock};
    QWidget window;
    // The window owns the host and is declared after the clock, so the host is destroyed while the
    // clock still exists.
    ToastHost *host = new ToastHost(&window);
};

TEST_F(ToastHostTest, ShowsOutsideTextAsPlainTextUntilItsDurationEnds)
{
    window.resize(1280, 800);
    const QString outside = QStringLiteral("<b>Order</b> refused");
    host->showNotice(outside, 1500ms);
    EXPECT_FALSE(host->isHidden());
    EXPECT_EQ(host->currentText(), outside);
    EXPECT_EQ(label()->textFormat(), Qt::PlainText);
    EXPECT_TRUE(host->testAttribute(Qt::WA_TransparentForMouseEvents));
    // Centred, above the bottom edge.
    EXPECT_LE(std::abs(2 * host->x() + host->width() - 1280), 1);
    // QRect::bottom() is the last row inside the rectangle, hence the added 1.
    EXPECT_EQ(host->geometry().bottom() + 1, 800 - ToastHost::bottomMargin);

    clock.advanceBy(1000ms);
    // A new toast takes the place and the time of the shown one.
    host->showNotice(QStringLiteral("Saved"), 1000ms);
    // The first toast would have ended at 1500 ms; the second, shown at 1000 ms, must last through
    // 1999 ms and go at 2000 ms.
    clock.advanceBy(999ms);
    EXPECT_EQ(host->currentText(), QStringLiteral("Saved"));
    clock.advanceBy(1ms);
    EXPECT_TRUE(host->isHidden());
    EXPECT_EQ(host->currentText(), QString());
}

TEST_F(ToastHostTest, TakesTheInverseColoursOfEachScheme)
{
    for (const Brightness brightness : {Brightness::light, Brightness::dark}) {
        // The theme is set on the window, and the host and its label must pick it up from there.
        ThemeScope::setTheme(&window, buildAppTheme(brightness));
        const auto theme = buildAppTheme(brightness);
        EXPECT_EQ(label()->palette().color(QPalette::WindowText).rgba(),
                  theme->colorScheme.color(ColorRole::surface));
        // Only the label's text is inverted; the host's own lookup still gives the scheme's
        // ordinary colour.
        EXPECT_EQ(ColorSchemeExtension::onSurfaceColor(host).rgba(), theme->colorScheme.color(ColorRole::onSurface));
    }
}

} // namespace
} // namespace tavrin
