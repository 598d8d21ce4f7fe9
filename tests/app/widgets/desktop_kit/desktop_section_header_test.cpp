/*
 * Checks how DesktopSectionHeader cuts its texts, places its trailing widget, shrinks in compact
 * mode and recolours on a theme change. A fixture builds a fresh header for each test, with a
 * title and subtitle too long for ordinary widths. The tests resize it and read the results from
 * its labels, sending posted events first where they measure positions.
 */
#include "app/widgets/desktop_kit/desktop_section_header.h"

#include "app/widgets/desktop_kit/elided_text_label.h"
#include "app/widgets/theme/theme_scope.h"
#include "theme/app_theme_builder.h"
#include "theme/color_opacity.h"

#include <gtest/gtest.h>

#include <QCoreApplication>

namespace tavrin {
namespace {

const QChar kEllipsis(0x2026);

class DesktopSectionHeaderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        header.setAttribute(Qt::WA_DontShowOnScreen);
        // Qt holds back the resize event of a hidden widget until it is shown. With the header
        // visible, each resize() in the tests takes effect at once.
        header.show();
    }

    // Declared before header because members are initialised in declaration order and header's
    // initialiser uses this pointer. The fixed size lets a test state its exact rectangle.
    QWidget *trailing = [] {
        auto *widget = new QWidget;
        widget->setFixedSize(120, 38);
        return widget;
    }();
    DesktopSectionHeader header{{QStringLiteral("Quotes"),
                                 QStringLiteral("A market title far too long to fit in one line of this header"),
                                 QStringLiteral("A subtitle that runs on and on, long enough to need more than two "
                                                "lines at this width, so that its end must be cut off with an "
                                                "ellipsis rather than shown in full")},
                                trailing};
};

TEST_F(DesktopSectionHeaderTest, TitleKeepsOneLineAndSubtitleTwoBothEndingInAnEllipsis)
{
    header.resize(420, 300);
    const QStringList title = header.titleLabel()->shownLines();
    // ASSERT rather than EXPECT, since the next line indexes the list and must not run on an empty
    // one.
    ASSERT_EQ(title.size(), 1);
    EXPECT_TRUE(title[0].endsWith(kEllipsis)) << title[0].toStdString();
    const QStringList subtitle = header.subtitleLabel()->shownLines();
    ASSERT_EQ(subtitle.size(), 2);
    // Only the last permitted line may carry the ellipsis; the first wraps as usual.
    EXPECT_FALSE(subtitle[0].endsWith(kEllipsis));
    EXPECT_TRUE(subtitle[1].endsWith(kEllipsis)) << subtitle[1].toStdString();

    // Wide enough, nothing is cut.
    header.resize(4000, 200);
    EXPECT_EQ(header.titleLabel()->shownLines(), QStringList{header.titleLabel()->text()});
    EXPECT_EQ(header.subtitleLabel()->shownLines(), QStringList{header.subtitleLabel()->text()});
}

TEST_F(DesktopSectionHeaderTest, TrailingViewSitsTopRight18AfterTheColumn)
{
    header.resize(700, 200);
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(trailing->geometry(), QRect(700 - 120, 0, 120, 38));
    // right() is x + width - 1, so 1 is added to get the column's end. The trailing widget starts
    // at 700 - 120 = 580, so the title label must end at 562, with right() at 561.
    EXPECT_EQ(header.titleLabel()->geometry().right() + 1 + 18, trailing->x());
}

TEST_F(DesktopSectionHeaderTest, CompactShrinksTheTitleAndTheGaps)
{
    struct Case {
        bool compact;
        int titleSize;
        int gap;
    };
    // The same header goes from normal to compact, so the switch has to work on one already laid
    // out.
    for (const Case c : {Case{false, 29, 8}, Case{true, 23, 5}}) {
        header.setCompact(c.compact);
        header.resize(700, 200);
        QCoreApplication::sendPostedEvents();
        EXPECT_EQ(header.titleLabel()->textFont().pixelSize(), c.titleSize) << c.compact;
        // The space between the two labels, without the pixels of either: an eyebrow with bottom
        // 14 and a title at y 23 give 23 - 14 - 1 = 8.
        const int gap = header.titleLabel()->y() - header.eyebrowLabel()->geometry().bottom() - 1;
        EXPECT_EQ(gap, c.gap) << c.compact;
        EXPECT_EQ(header.titleLabel()->textFont().weight(), QFont::Black);
    }
}

TEST_F(DesktopSectionHeaderTest, ColoursFollowEachThemeChange)
{
    // Dark comes back at the end, so a header that follows only its first change of theme fails.
    for (const Brightness brightness : {Brightness::dark, Brightness::light, Brightness::dark}) {
        const auto theme = buildAppTheme(brightness);
        ThemeScope::setTheme(&header, theme);
        EXPECT_EQ(header.eyebrowLabel()->textColor().rgba(), theme->colorScheme.color(ColorRole::primary));
        EXPECT_EQ(header.subtitleLabel()->textColor().rgba(),
                  withOpacity(theme->colorScheme.color(ColorRole::onSurface), 0.58));
    }
}

} // namespace
} // namespace tavrin
