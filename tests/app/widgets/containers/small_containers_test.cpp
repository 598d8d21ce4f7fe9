/*
 * Checks three small widgets: a title bar with optional parts, a list placeholder that is either
 * loading or empty, and a wrapper that asks to be kept alive. Each test builds its widgets
 * directly and reads the child widgets they expose, where a null pointer means the part was not
 * created. The spinning indicator is driven by a virtual clock, and the title colour is compared
 * under both schemes.
 */
#include "app/widgets/containers/keep_alive_wrapper.h"
#include "app/widgets/containers/list_empty_widget.h"
#include "app/widgets/containers/progress_ring.h"
#include "app/widgets/containers/title_bar_widget.h"

#include "app/utils/clock/virtual_clock.h"
#include "app/utils/format/key_text.h"
#include "app/widgets/theme/color_scheme_extension.h"
#include "app/widgets/theme/theme_scope.h"
#include "theme/app_theme_builder.h"

#include <gtest/gtest.h>

#include <QLabel>

namespace tavrin {
namespace {

using namespace std::chrono_literals;

TEST(TitleBarWidgetTest, ShowsTheTitleAloneOrWithSubtitleAndTrailingView)
{
    // The markup is deliberate: as plain text the tags appear literally instead of making the
    // title bold.
    TitleBarWidget alone({QStringLiteral("<b>Sign up</b>"), QString(), false, nullptr});
    alone.setAttribute(Qt::WA_DontShowOnScreen);
    // The height is the one the widget asks for at this width, so a title that fills the whole
    // rect proves no room is kept for an absent subtitle.
    alone.resize(300, alone.heightForWidth(300));
    alone.show();
    EXPECT_EQ(alone.subtitleLabel(), nullptr);
    EXPECT_EQ(alone.titleLabel()->textFormat(), Qt::PlainText);
    EXPECT_EQ(alone.titleLabel()->geometry(), alone.rect()) << "no gap below the title";

    auto *trailing = new QLabel(QStringLiteral("Email"));
    TitleBarWidget full({QStringLiteral("Reset"), QStringLiteral("Enter your email"), true, trailing});
    full.setAttribute(Qt::WA_DontShowOnScreen);
    full.resize(300, full.sizeHint().height());
    full.show();
    ASSERT_NE(full.subtitleLabel(), nullptr);
    EXPECT_EQ(trailing->parentWidget(), &full);
    EXPECT_GT(trailing->x(), full.titleLabel()->x());
    // QRect::bottom() is top + height - 1, hence the extra 1: a title at y 0 with height 20 has
    // bottom 19, and a subtitle at y 24 gives 24 - 19 - 1 = 4.
    EXPECT_EQ(full.subtitleLabel()->y() - full.titleLabel()->geometry().bottom() - 1, TitleBarWidget::subtitleGap);
    EXPECT_EQ(full.titleLabel()->font().weight(), QFont::Bold);
    for (const Brightness brightness : {Brightness::light, Brightness::dark}) {
        ThemeScope::setTheme(&full, buildAppTheme(brightness));
        EXPECT_EQ(full.titleLabel()->palette().color(QPalette::WindowText),
                  ColorSchemeExtension::onSurfaceVariantColor(&full));
    }
}

TEST(ListEmptyWidgetTest, ShowsTheIndicatorWhileLoadingElseTheEmptyText)
{
    VirtualClock clock;
    // The override must exist before the widget is built and end before the clock it refers to.
    Clock::Override useClock(clock);
    ListEmptyWidget loading(true);
    loading.setAttribute(Qt::WA_DontShowOnScreen);
    loading.show();
    ASSERT_NE(loading.indicator(), nullptr);
    EXPECT_EQ(loading.emptyText(), nullptr);
    EXPECT_TRUE(loading.findChildren<QLabel *>().isEmpty());
    const int before = loading.indicator()->angle();
    clock.advanceBy(100ms);
    EXPECT_NE(loading.indicator()->angle(), before) << "turns on the clock";

    ListEmptyWidget empty(false);
    ASSERT_NE(empty.emptyText(), nullptr);
    EXPECT_EQ(empty.indicator(), nullptr);
    EXPECT_EQ(empty.emptyText()->text(), keyText(QStringLiteral("emptyData")));
    // 0.6 of the full alpha 255 is 153.
    EXPECT_EQ(empty.emptyText()->palette().color(QPalette::WindowText).alpha(), 153) << "onSurface at 0.6";
}

TEST(KeepAliveWrapperTest, ShowsItsChildUnchangedAndAsksToStayAlive)
{
    auto *child = new QLabel(QStringLiteral("Markets"));
    KeepAliveWrapper wrapper(child);
    EXPECT_TRUE(wrapper.wantKeepAlive());
    EXPECT_EQ(child->parentWidget(), &wrapper);
    EXPECT_EQ(wrapper.sizeHint(), child->sizeHint());
    // A null child is accepted, and the flag is handed back as given.
    EXPECT_FALSE(KeepAliveWrapper(nullptr, false).wantKeepAlive());
}

} // namespace
} // namespace tavrin
