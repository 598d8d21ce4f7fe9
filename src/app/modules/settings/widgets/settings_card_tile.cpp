/*
 * Gives a settings row its compact look, while the parts and the tap handling come from
 * SettingsTile. Colours and sizes are set in one pass at construction, and a new window size
 * repeats the size part, which also restyles the texts.
 */
#include "app/modules/settings/widgets/settings_card_tile.h"

#include "app/modules/settings/widgets/settings_icon_box.h"
#include "app/modules/settings/widgets/settings_text.h"
#include "app/utils/screen/screen_adapter.h"
#include "app/widgets/alerts/adapted_length.h"
#include "app/widgets/financial_text/financial_text.h"
#include "app/widgets/theme/color_scheme_extension.h"
#include "app/widgets/theme/text_scheme_extension.h"

#include <QHBoxLayout>


namespace tavrin {

namespace {

// Design points of the row.
constexpr double kPaddingY = 12;
constexpr double kIconSide = 20;
constexpr double kIconGap = 12;
constexpr double kArrowSide = 16;
constexpr double kArrowGap = 6;
constexpr double kTitleSize = 15;
constexpr double kSubtitleSize = 12;

} // namespace

SettingsCardTile::SettingsCardTile(Settings settings, QWidget *parent)
    : SettingsTile({std::move(settings.title), std::move(settings.subtitle), settings.icon, settings.trailing,
                    settings.showArrow},
                   std::move(settings.onTap), settings.accentColor, parent)
{
    // Called here because the base constructor cannot reach this override; it also sets the first
    // sizes.
    applyTheme();
    windowSize_ = ScreenAdapter::instance().size().subscribe([this](const QSizeF &) { applySizes(); });
}

void SettingsCardTile::applySizes()
{
    const ScreenAdapter &screen = ScreenAdapter::instance();
    const int paddingY = AdaptedLength::height(kPaddingY);
    // No side margins, as the card around the rows already pads its sides.
    row()->setContentsMargins(0, paddingY, 0, paddingY);
    const int iconSide = AdaptedLength::font(kIconSide);
    iconBox()->setSizes(iconSide, iconSide, 0);
    // The arrow exists when the settings ask for it and the subtitle when one is given, so both
    // are checked before use.
    if (arrow()) {
        const int arrowSide = AdaptedLength::font(kArrowSide);
        arrow()->setSizes(arrowSide, arrowSide, 0);
    }
    setGaps(AdaptedLength::width(kIconGap), AdaptedLength::width(trailingGap),
            AdaptedLength::width(kArrowGap));
    TextStyle title = TextSchemeExtension::titleSmallTextStyle(this);
    title.fontWeight = 600;
    title.fontSize = screen.scaledFont(kTitleSize);
    styleSettingsText(*titleText(), title, accent());
    if (subtitleText()) {
        TextStyle subtitle = TextSchemeExtension::bodySmallTextStyle(this);
        subtitle.fontSize = screen.scaledFont(kSubtitleSize);
        styleSettingsText(*subtitleText(), subtitle, ColorSchemeExtension::outlineColor(this));
    }
    update();
}

void SettingsCardTile::applyTheme()
{
    // A fill of 0 suits an icon box no larger than its icon. applySizes must follow, because it
    // sets the text colours too.
    tintIcons(0);
    applySizes();
}

} // namespace tavrin
