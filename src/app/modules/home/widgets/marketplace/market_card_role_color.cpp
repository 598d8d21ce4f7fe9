/*
 * Looks up a card's colour role in the dark or light desktop palette, keeping the stored alpha.
 */
#include "app/modules/home/widgets/marketplace/market_card_role_color.h"

#include "theme/desktop_role_colors.h"

namespace tavrin {

QColor marketCardRoleColor(MarketplaceColorRole role, bool dark)
{
    const DesktopRoleColors &roles = desktopRoleColors(dark ? Brightness::dark : Brightness::light);
    switch (role) {
    case MarketplaceColorRole::muted:
        return QColor::fromRgba(roles.muted);
    case MarketplaceColorRole::accent:
        return QColor::fromRgba(roles.accent);
    case MarketplaceColorRole::none:
        break;
    }
    // Reached for none and for a value outside the enum: alpha 0.
    return QColor::fromRgba(0);
}

} // namespace tavrin
