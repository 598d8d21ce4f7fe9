#include "app/modules/settings/widgets/settings_desktop_shell.h"

#include "app/modules/settings/widgets/settings_icon_box.h"
#include "app/widgets/financial_text/financial_text.h"
#include "app/widgets/icons/box_icon_catalogue.h"
#include "app/widgets/theme/color_scheme_extension.h"
#include "app/widgets/theme/theme_scope.h"
#include "theme/app_theme_builder.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QScrollArea>
#include <QTest>

#include <memory>

namespace tavrin {
namespace {

struct ShellParts {
    QWidget *content = new QWidget;
    QWidget *side = nullptr;
    int backs = 0;
};

std::unique_ptr<SettingsDesktopShell> makeShell(ShellParts &parts, bool withSide, QSize size)
{
    if (withSide)
        parts.side = new QWidget;
    auto shell = std::make_unique<SettingsDesktopShell>(SettingsDesktopShell::Settings{
        QStringLiteral("Security"), QStringLiteral("Password and sign-in"), singleScaleBoxIcon(Icon::globe),
        parts.content, parts.side, [&parts] { ++parts.backs; }});
    shell->setAttribute(Qt::WA_DontShowOnScreen);
    shell->resize(size);
    shell->show();
    QApplication::sendPostedEvents();
    return shell;
}

TEST(SettingsDesktopShellTest, FrameIsCentredAtMost1440WideAndTheBodyGoesToTheContent)
{
    struct Case {
        int windowWidth;
        bool withSide;
    };
    const Case cases[] = {{1000, false}, {1000, true}, {1488, true}, {1489, false}, {2600, false}, {2600, true}};
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.windowWidth << (c.withSide ? " with side panel" : " alone"));
        ShellParts parts;
        const auto shell = makeShell(parts, c.withSide, QSize(c.windowWidth, 900));
        const QRect frame = shell->frame()->geometry();
        EXPECT_LE(frame.width(), SettingsDesktopShell::maxContentWidth);
        EXPECT_GE(frame.left(), 1);
        // Centred: the room on the left and on the right differs by at most a pixel.
        EXPECT_LE(std::abs(frame.left() - (shell->width() - frame.right() - 1)), 1);
        if (c.windowWidth >= 2000) {
            EXPECT_EQ(frame.width(), SettingsDesktopShell::maxContentWidth);
        }

        const int body = shell->body()->width();
        EXPECT_EQ(body, frame.width());
        if (c.withSide) {
            EXPECT_EQ(parts.side->width(), SettingsDesktopShell::sidePanelWidth);
            EXPECT_EQ(parts.side->x(), 0);
            EXPECT_EQ(parts.content->x(), SettingsDesktopShell::sidePanelWidth + SettingsDesktopShell::bodyGap);
            EXPECT_EQ(parts.content->width(), body - SettingsDesktopShell::sidePanelWidth - SettingsDesktopShell::bodyGap);
        } else {
            EXPECT_EQ(parts.content->x(), 0);
            EXPECT_EQ(parts.content->width(), body);
        }
        // The body starts 18 below the header, whose texts are taller than its buttons.
        const int headerBottom =
            std::max(shell->backButton()->geometry().bottom(), shell->subtitleText()->geometry().bottom());
        EXPECT_EQ(shell->body()->y(), headerBottom + 1 + SettingsDesktopShell::bodyGap);
    }
}

TEST(SettingsDesktopShellTest, ScrollingContentFillsTheBodyWhileASidePanelKeepsItsHeightAtTheTop)
{
    ShellParts parts;
    delete parts.content;
    parts.content = new QScrollArea;
    auto shell = std::make_unique<SettingsDesktopShell>(SettingsDesktopShell::Settings{
        QStringLiteral("Security"), QString(), QIcon(), parts.content, new QWidget, {}});
    parts.side = shell->sidePanel();
    parts.side->setFixedHeight(120);
    shell->setAttribute(Qt::WA_DontShowOnScreen);
    shell->resize(1280, 800);
    shell->show();
    QApplication::sendPostedEvents();
    EXPECT_EQ(parts.content->height(), shell->body()->height());
    EXPECT_EQ(parts.side->y(), 0);
    EXPECT_EQ(parts.side->height(), 120);
    EXPECT_GT(shell->body()->height(), 400);
}

TEST(SettingsDesktopShellTest, HeaderBoxesAre48AndTheBackButtonCallsTheOwner)
{
    ShellParts parts;
    const auto shell = makeShell(parts, false, QSize(1280, 800));
    EXPECT_EQ(shell->backButton()->size(), QSize(48, 48));
    EXPECT_EQ(shell->iconBox()->size(), QSize(48, 48));
    EXPECT_EQ(shell->iconBox()->iconColor(), ColorSchemeExtension::primaryColor(shell.get()));
    EXPECT_EQ(shell->titleText()->font().weight(), QFont::Black);
    EXPECT_EQ(shell->titleText()->font().pixelSize(), 30);
    EXPECT_GT(shell->subtitleText()->y(), shell->titleText()->y());
    QTest::mouseClick(shell->backButton(), Qt::LeftButton);
    QTest::keyClick(shell->backButton(), Qt::Key_Return);
    EXPECT_EQ(parts.backs, 2);
    // The shell does not close anything itself.
    EXPECT_TRUE(shell->isVisible());
}

TEST(SettingsDesktopShellTest, ThemeChangeRestylesTheHeader)
{
    ShellParts parts;
    const auto shell = makeShell(parts, false, QSize(1280, 800));
    for (const Brightness brightness : {Brightness::dark, Brightness::light}) {
        const auto theme = buildAppTheme(brightness);
        ThemeScope::setTheme(shell.get(), theme);
        EXPECT_EQ(shell->iconBox()->iconColor().rgba(), theme->colorScheme.color(ColorRole::primary));
        EXPECT_EQ(shell->titleText()->palette().color(shell->titleText()->foregroundRole()).rgba(),
                  theme->colorScheme.color(ColorRole::onSurface));
        EXPECT_EQ(shell->grab().toImage().pixelColor(2, 2).rgba(), theme->colorScheme.color(ColorRole::surface));
    }
}

} // namespace
} // namespace tavrin
