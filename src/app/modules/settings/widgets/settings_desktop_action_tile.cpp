/*
 * Gives a settings row its desktop look, a bordered box with a filled icon box, on top of
 * SettingsTile. Sizes are plain constants set once in the constructor, so no window subscription
 * is needed; applyTheme holds what depends on the theme and can run again.
 */
#include "app/modules/settings/widgets/settings_desktop_action_tile.h"

#include "app/modules/settings/widgets/settings_icon_box.h"
#include "app/modules/settings/widgets/settings_text.h"
#include "app/widgets/desktop_kit/full_desktop_palette.h"
#include "app/widgets/financial_text/financial_text.h"
#include "app/widgets/theme/color_scheme_extension.h"
#include "app/widgets/theme/text_scheme_extension.h"

#include <QHBoxLayout>

namespace tavrin {

namespace {

constexpr QMargins kPadding(14, 12, 14, 12);
constexpr int kIconSide = 20;
constexpr int kIconGap = 14;
constexpr int kArrowSide = 20;
constexpr int kArrowGap = 8;
constexpr double kRadius = 12;
constexpr double kIconFill = 0.12;

} // namespace

SettingsDesktopActionTile::SettingsDesktopActionTile(Settings settings, QWidget *parent)
    : SettingsTile({std::move(settings.title), std::move(settings.subtitle), settings.icon, settings.trailing,
                    settings.showArrow},
                   std::move(settings.onTap), settings.accentColor, parent)
{
    row()->setContentsMargins(kPadding);
    // The corner radius is 30 % of the box side, so it keeps its proportion if the side changes.
    iconBox()->setSizes(iconBoxSide, kIconSide, iconBoxSide * 0.3);
    if (arrow())
        arrow()->setSizes(kArrowSide, kArrowSide, 0);
    setGaps(kIconGap, trailingGap, kArrowGap);
    applyTheme();
}

// Built anew from the palette on each call, so a repaint after a theme change can pick up the new
// colours.
BoxDecoration SettingsDesktopActionTile::rowDecoration() const
{
    BoxDecoration decoration;
    decoration.color = FullDesktopPalette::raised(this);
    decoration.borderColor = FullDesktopPalette::line(this);
    decoration.borderWidth = 1;
    decoration.radius = kRadius;
    return decoration;
}

void SettingsDesktopActionTile::applyTheme()
{
    tintIcons(kIconFill);
    TextStyle title = TextSchemeExtension::titleSmallTextStyle(this);
    title.fontWeight = 700;
    title.fontSize = 15;
    styleSettingsText(*titleText(), title, accent());
    TextStyle subtitle = TextSchemeExtension::bodySmallTextStyle(this);
    subtitle.fontSize = 13;
    styleSettingsText(*subtitleText(), subtitle, ColorSchemeExtension::onSurfaceVariantColor(this));
    // Restyling the texts does not cover the row's own box, so the whole tile is repainted.
    update();
}

} // namespace tavrin
