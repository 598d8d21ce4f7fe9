#include "app/modules/settings/widgets/settings_desktop_action_tile.h"

#include "app/modules/settings/widgets/settings_icon_box.h"
#include "app/widgets/financial_text/financial_text.h"
#include "app/widgets/icons/box_icon_catalogue.h"
#include "app/widgets/theme/theme_scope.h"
#include "theme/app_theme_builder.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QTest>

namespace tavrin {
namespace {

// The colour the text is drawn in.
QRgb textColor(const QWidget *text) { return text->palette().color(text->foregroundRole()).rgba(); }

TEST(SettingsDesktopActionTileTest, AccentIsTheGivenColourElseTheOnSurfaceColourInEitherTheme)
{
    const QColor red(0xFF, 0x4D, 0x4F);
    struct Case {
        Brightness brightness;
        std::optional<QColor> accent;
    };
    const Case cases[] = {{Brightness::light, std::nullopt},
                          {Brightness::dark, std::nullopt},
                          {Brightness::light, red},
                          {Brightness::dark, red}};
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.brightness) << " accent " << c.accent.has_value());
        QWidget scope;
        const auto theme = buildAppTheme(c.brightness);
        ThemeScope::setTheme(&scope, theme);
        auto *tile = new SettingsDesktopActionTile({QStringLiteral("Login alerts"), QStringLiteral("New devices"),
                                                    singleScaleBoxIcon(Icon::globe), nullptr, true, c.accent, {}},
                                                   &scope);
        const QRgb expected = c.accent ? c.accent->rgba() : theme->colorScheme.color(ColorRole::onSurface);
        EXPECT_EQ(tile->accent().rgba(), expected);
        EXPECT_EQ(tile->iconBox()->iconColor().rgba(), expected);
        EXPECT_EQ(textColor(tile->titleText()), expected);
        ASSERT_NE(tile->arrow(), nullptr);
        EXPECT_EQ(tile->arrow()->iconColor().rgba(), expected);
        EXPECT_EQ(tile->iconBox()->size(), QSize(40, 40));
        EXPECT_EQ(textColor(tile->subtitleText()), theme->colorScheme.color(ColorRole::onSurfaceVariant));
    }
}

TEST(SettingsDesktopActionTileTest, ThemeChangeRestylesAnUnaccentedTile)
{
    QWidget scope;
    auto *tile = new SettingsDesktopActionTile({QStringLiteral("Theme"), QString(), QIcon(), nullptr, false,
                                                std::nullopt, {}},
                                               &scope);
    EXPECT_EQ(tile->arrow(), nullptr);
    for (const Brightness brightness : {Brightness::dark, Brightness::light}) {
        const auto theme = buildAppTheme(brightness);
        ThemeScope::setTheme(&scope, theme);
        EXPECT_EQ(textColor(tile->titleText()), theme->colorScheme.color(ColorRole::onSurface));
    }
}

TEST(SettingsDesktopActionTileTest, TheWholeRowTapsByPointerAndKeyboardAndOnlyWithAnAction)
{
    int taps = 0;
    auto *trailing = new QLabel(QStringLiteral("English"));
    SettingsDesktopActionTile live({QStringLiteral("Language"), QStringLiteral("App language"), QIcon(), trailing,
                                    true, std::nullopt, [&taps] { ++taps; }});
    SettingsDesktopActionTile inert({QStringLiteral("Version"), QString(), QIcon(), nullptr, false, std::nullopt, {}});
    for (QWidget *tile : {static_cast<QWidget *>(&live), static_cast<QWidget *>(&inert)}) {
        tile->setAttribute(Qt::WA_DontShowOnScreen);
        tile->resize(600, tile->sizeHint().height());
        tile->show();
    }
    EXPECT_EQ(trailing->parentWidget(), &live);
    EXPECT_TRUE(live.focusPolicy() & Qt::TabFocus);
    EXPECT_EQ(inert.focusPolicy(), Qt::NoFocus);
    // A tap on the text and one on the icon: the whole row reacts.
    QTest::mouseClick(&live, Qt::LeftButton, {}, live.titleText()->geometry().center());
    QTest::mouseClick(&live, Qt::LeftButton, {}, live.iconBox()->geometry().center());
    QTest::keyClick(&live, Qt::Key_Return);
    QTest::keyClick(&live, Qt::Key_Space);
    QTest::mouseClick(&inert, Qt::LeftButton);
    QTest::keyClick(&inert, Qt::Key_Return);
    EXPECT_EQ(taps, 4);
}

TEST(SettingsDesktopActionTileTest, TrailingViewShrinksBeforeTheRowOverflows)
{
    auto *trailing = new QLabel(QStringLiteral("A rather long trailing value that wants room"));
    trailing->setMinimumWidth(40);
    SettingsDesktopActionTile tile({QStringLiteral("Language"), QStringLiteral("App language"), QIcon(), trailing,
                                    true, std::nullopt, {}});
    tile.setAttribute(Qt::WA_DontShowOnScreen);
    const int narrow = trailing->sizeHint().width();
    tile.resize(narrow, 80);
    tile.show();
    QApplication::sendPostedEvents();
    EXPECT_LT(trailing->width(), trailing->sizeHint().width());
    EXPECT_LE(trailing->geometry().right(), tile.arrow()->geometry().left());
    EXPECT_LE(tile.arrow()->geometry().right(), tile.width());
}

} // namespace
} // namespace tavrin
