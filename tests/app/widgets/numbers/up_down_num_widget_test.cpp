/*
 * Checks how UpDownNumWidget turns a signed number into text, colours, spacing and, when space is
 * short, a cut text. The table of the first test runs under the light and the dark theme with the
 * same fixed rise and fall colours, while an unfilled zero takes its colour from the scheme. The
 * spacing test changes the size in a ScreenAdapter under a living view, so the insets must follow
 * it.
 */
#include "app/widgets/numbers/up_down_num_widget.h"

#include "app/utils/screen/screen_adapter.h"
#include "app/widgets/theme/theme_scope.h"
#include "theme/app_theme_builder.h"

#include <gtest/gtest.h>

#include <optional>

namespace tavrin {
namespace {

// Opaque colours in the 0xAARRGGBB order that QColor::rgba() returns, so the comparisons cover the
// alpha too.
constexpr QRgb kRise = 0xFF00B670;
constexpr QRgb kFall = 0xFFFF4D4F;
constexpr QRgb kWhite = 0xFFFFFFFF;

Decimal dec(const char *text) { return Decimal::parse(QByteArrayView(text)); }

TEST(UpDownNumWidgetTest, TextAndColoursFollowTheSignOfTheValue)
{
    struct Case {
        const char *value;
        int digits;
        bool asAmount;
        bool filled;
        const char *suffix;
        const char *text;
        std::optional<QRgb> colour; // none: the scheme's secondary text colour
        std::optional<QRgb> background;
    };
    // Halves round away from zero: 0.125 gives 0.13 and -0.005 gives -0.01. Amounts are cut
    // instead, so 1234.5678 ends in .56, not .57. The signs are not symmetric: 0.001 keeps its
    // plus as +0.00, while -0.001 loses its minus.
    const Case cases[] = {
        {"0.001", 2, false, false, "", "+0.00", kRise, std::nullopt},
        {"0", 2, false, false, "", "0.00", std::nullopt, std::nullopt},
        // Rounds to zero: no sign left, still the fall colour.
        {"-0.001", 2, false, false, "", "0.00", kFall, std::nullopt},
        {"-0.005", 2, false, false, "%", "-0.01%", kFall, std::nullopt},
        {"0.125", 2, false, false, "%", "+0.13%", kRise, std::nullopt},
        {"12345.6", 0, false, false, "", "+12346", kRise, std::nullopt},
        {"1234.5678", 4, false, false, "", "+1234.5678", kRise, std::nullopt},
        // As an amount: grouped, cut to two decimals whatever the digits.
        {"1234.5678", 4, true, false, "", "+1,234.56", kRise, std::nullopt},
        {"-1234.5678", 3, true, false, "", "-1,234.56", kFall, std::nullopt},
        {"2.5", 2, false, true, "", "+2.50", kWhite, kRise},
        {"-2.5", 2, false, true, "", "-2.50", kWhite, kFall},
        {"0", 2, false, true, "", "0.00", kWhite, std::nullopt},
    };
    for (const Brightness brightness : {Brightness::light, Brightness::dark}) {
        const auto theme = buildAppTheme(brightness);
        for (const Case &c : cases) {
            UpDownNumWidget::Settings settings;
            settings.value = dec(c.value);
            settings.fractionDigits = c.digits;
            settings.asAmount = c.asAmount;
            settings.filled = c.filled;
            settings.suffix = QString::fromUtf8(c.suffix);
            UpDownNumWidget view(settings);
            // The view gets its theme after it is built, so it must not fix its colours in the
            // constructor.
            ThemeScope::setTheme(&view, theme);
            const QString name = QStringLiteral("%1 at %2").arg(QString::fromLatin1(c.value)).arg(c.digits);
            EXPECT_EQ(view.text(), QString::fromLatin1(c.text)) << name.toStdString();
            EXPECT_EQ(view.textColor().rgba(), c.colour.value_or(theme->colorScheme.color(ColorRole::onSurfaceVariant)))
                << name.toStdString();
            // The two optionals hold different types, so the QColor is turned into a QRgb first,
            // with none staying none.
            const std::optional<QColor> background = view.backgroundColor();
            EXPECT_EQ(background ? std::optional<QRgb>(background->rgba()) : std::nullopt, c.background)
                << name.toStdString();
        }
    }
}

TEST(UpDownNumWidgetTest, FilledBackgroundHasDefaultCornersAndScaledInsets)
{
    ScreenAdapter screen(QSizeF(786, 851)); // twice the design width
    UpDownNumWidget::Settings settings;
    settings.value = dec("3");
    settings.filled = true;
    UpDownNumWidget view(settings, screen);
    EXPECT_EQ(view.borderRadius(), 8);
    EXPECT_EQ(view.insets(), QMargins(8, 8, 8, 8));
    const QSize wide = view.sizeHint();
    // The window narrows to the design width: the insets follow.
    screen.setSize(QSizeF(393, 851));
    EXPECT_EQ(view.insets(), QMargins(4, 4, 4, 4));
    // Each side goes from 8 to 4, so the width and the height both lose 4 + 4 = 8.
    EXPECT_EQ(view.sizeHint(), wide - QSize(8, 8));
    // Back at twice the design width, scaling would show in the custom insets below: (1, 2, 3, 4)
    // would come out as (2, 4, 6, 8).
    screen.setSize(QSizeF(786, 851));

    settings.borderRadius = 3;
    settings.insets = QMargins(1, 2, 3, 4);
    UpDownNumWidget custom(settings, screen);
    EXPECT_EQ(custom.borderRadius(), 3);
    EXPECT_EQ(custom.insets(), QMargins(1, 2, 3, 4));
    // Not filled: no background, so no inner spacing either.
    settings.filled = false;
    // The settings still carry the custom insets here, so the empty margins can only come from
    // `filled` being off.
    EXPECT_EQ(UpDownNumWidget(settings, screen).insets(), QMargins());
}

TEST(UpDownNumWidgetTest, WhatDoesNotFitEndsInAnEllipsisOnOneLine)
{
    UpDownNumWidget::Settings settings;
    settings.value = dec("123456789.123456");
    settings.fractionDigits = 6;
    settings.suffix = QStringLiteral("%");
    UpDownNumWidget view(settings);
    view.resize(view.sizeHint());
    EXPECT_EQ(view.shownText(), QStringLiteral("+123456789.123456%"));
    // Half the width forces a cut. Only the start and the end are compared, as the place of the
    // cut depends on the font.
    view.resize(view.sizeHint().width() / 2, view.sizeHint().height());
    const QString cut = view.shownText();
    EXPECT_TRUE(cut.startsWith(QStringLiteral("+1234"))) << cut.toStdString();
    EXPECT_TRUE(cut.endsWith(QChar(0x2026))) << cut.toStdString();
    // The minimum must lie below even this halved width, or a layout would not let the view become
    // narrow enough to shorten its text.
    EXPECT_LT(view.minimumSizeHint().width(), view.width());
}

} // namespace
} // namespace tavrin
