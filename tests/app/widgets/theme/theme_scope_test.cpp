/*
 * Installs themes for the whole application and for single widgets, then reads colours and text
 * styles back through the accessors that views use. A lookup takes the theme set on an enclosing
 * widget before the application's, and falls back to a base theme when neither is set. The
 * application theme is shared by the whole process, so each test clears it at its end.
 */
#include "app/widgets/theme/color_scheme_extension.h"
#include "app/widgets/theme/text_scheme_extension.h"
#include "app/widgets/theme/theme_scope.h"
#include "theme/color_schemes.h"
#include "theme/custom_colors.h"
#include "theme/font_schemes.h"

#include "app/utils/errors/exceptions.h"

#include <QEvent>
#include <QWidget>

#include <gtest/gtest.h>

namespace tavrin {
namespace {

TEST(ColorSchemeTest, UnsetRolesTakeTheirDefaults)
{
    using R = ColorRole;
    // The values 1 to 10 serve as labels, so a result tells which role it came from: an unset
    // outline reads 10, the value of onBackground, and an unset tertiary reads 3, that of
    // secondary.
    const ColorScheme minimal(Brightness::light, {{R::primary, 1}, {R::onPrimary, 2}, {R::secondary, 3},
                                                  {R::onSecondary, 4}, {R::error, 5}, {R::onError, 6},
                                                  {R::surface, 7}, {R::onSurface, 8}, {R::background, 9},
                                                  {R::onBackground, 10}});
    ThemeScope::setApplicationTheme(std::make_shared<const AppTheme>(AppTheme{minimal, std::nullopt, {}}));
    QWidget view;
    EXPECT_EQ(ColorSchemeExtension::onSurfaceVariantColor(&view).rgba(), 8u);
    EXPECT_EQ(ColorSchemeExtension::surfaceVariantColor(&view).rgba(), 7u);
    EXPECT_EQ(ColorSchemeExtension::outlineColor(&view).rgba(), 10u);
    EXPECT_EQ(ColorSchemeExtension::outlineVariantColor(&view).rgba(), 10u);
    EXPECT_EQ(ColorSchemeExtension::inversePrimaryColor(&view).rgba(), 2u);
    EXPECT_EQ(ColorSchemeExtension::tertiaryColor(&view).rgba(), 3u);
    EXPECT_EQ(ColorSchemeExtension::tertiaryContainerColor(&view).rgba(), 3u);
    EXPECT_EQ(ColorSchemeExtension::shadowColor(&view).rgba(), 0xFF000000u);
    // The theme was built with no custom colours, and the logo colour has no default to fall back
    // on.
    EXPECT_THROW(ColorSchemeExtension::logoColor(&view), StateError);
    // The next test expects to start with no theme installed.
    ThemeScope::setApplicationTheme(nullptr);
    // A scheme given only its primary colour is refused on construction.
    EXPECT_THROW(ColorScheme(Brightness::dark, {{R::primary, 1}}), ArgumentError);
}

TEST(ThemeScopeTest, TheNearestThemeWinsAndViewsHearOfTheChange)
{
    // Counts the style changes it is told of, which is how the test sees that a theme change
    // reached a view.
    class View : public QWidget {
    public:
        using QWidget::QWidget;
        int styleChanges = 0;

    protected:
        void changeEvent(QEvent *event) override
        {
            // The comparison adds 1 for a style change and 0 for other events, which still go on
            // to the base class.
            styleChanges += event->type() == QEvent::StyleChange;
            QWidget::changeEvent(event);
        }
    };
    QWidget page;
    View *inside = new View(&page);
    // It has no parent, so a theme set on the page cannot reach it.
    View outside;
    // Without an installed theme: the light base theme.
    EXPECT_EQ(ColorSchemeExtension::primaryColor(inside).rgba(), 0xFF402B00u);
    EXPECT_EQ(ColorSchemeExtension::USDTColor(inside).rgba(), 0xFF009393u);

    ThemeScope::setApplicationTheme(
        std::make_shared<const AppTheme>(AppTheme{darkColorScheme(), darkCustomColors(), textTheme()}));
    EXPECT_EQ(ColorSchemeExtension::primaryColor(inside).rgba(), 0xFFFAB624u);
    EXPECT_EQ(ColorSchemeExtension::logoColor(&outside).rgba(), 0xFF402B00u);

    // Installing the application theme may already have sent events here, so the later check
    // compares with this count and not with zero.
    const int before = outside.styleChanges;
    // The copy differs from the application's custom colours in one value, so that colour tells
    // which theme a view found.
    const CustomColors community = darkCustomColors().copyWith({.onSurfaceContainerHigh = 0xFF010203});
    ThemeScope::setTheme(&page, std::make_shared<const AppTheme>(AppTheme{darkColorScheme(), community, {}}));
    EXPECT_EQ(ColorSchemeExtension::onSurfaceContainerHigh(inside).rgba(), 0xFF010203u);
    EXPECT_EQ(ColorSchemeExtension::onSurfaceContainerHigh(&outside).rgba(), 0xFF252B2Bu);
    EXPECT_GE(inside->styleChanges, 1);
    EXPECT_EQ(outside.styleChanges, before);

    // A theme whose text theme leaves a role unset gives the base style.
    EXPECT_EQ(TextSchemeExtension::bodySmallTextStyle(inside), baseTextStyle(TextRole::bodySmall));
    TextTheme custom;
    TextStyle big = baseTextStyle(TextRole::titleSmall);
    big.fontSize = 99;
    // Only this role is set; titleMedium stays unset and must still give its base style.
    custom.set(TextRole::titleSmall, big);
    ThemeScope::setTheme(&page, std::make_shared<const AppTheme>(AppTheme{darkColorScheme(), community, custom}));
    EXPECT_EQ(TextSchemeExtension::titleSmallTextStyle(inside).fontSize, 99);
    EXPECT_EQ(TextSchemeExtension::titleMediumTextStyle(inside), baseTextStyle(TextRole::titleMedium));
    ThemeScope::setApplicationTheme(nullptr);
}

} // namespace
} // namespace tavrin
