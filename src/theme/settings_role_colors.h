#pragma once

#include "theme/color_scheme.h"

#include <QRgb>

namespace tavrin {

// The role colours of the settings pages and the identity check (ARGB), one
// set per scheme.
struct SettingsRoleColors {
    // The danger accent: the account deletion row, a failed identity check.
    QRgb dangerAccent;
    // Links in the account-closing notes.
    QRgb link;
    // The settings centre's header box.
    QRgb centreHeader;
    // The identity chip on the profile header and its border.
    QRgb identityChip;
    QRgb identityChipBorder;
    // The shadow under the personal profile card.
    QRgb profileCardShadow;
    // The identity check's step card, and a step button that cannot act yet
    // with its text.
    QRgb kycStepCard;
    QRgb kycStepDisabled;
    QRgb onKycStepDisabled;
};

inline constexpr SettingsRoleColors kDarkSettingsRoleColors{
    .dangerAccent = 0xFFFFB4A7,
    .link = 0xFF00A6EE,
    .centreHeader = 0xFF161D27,
    .identityChip = 0x28000000,
    .identityChipBorder = 0x2EFFFFFF,
    .profileCardShadow = 0x32000000,
    .kycStepCard = 0xFF2F3636,
    .kycStepDisabled = 0xFF747877,
    .onKycStepDisabled = 0xFF444747,
};

inline constexpr SettingsRoleColors kLightSettingsRoleColors{
    .dangerAccent = 0xFFFFB4A7,
    .link = 0xFF00A6EE,
    .centreHeader = 0xC8FFFFFF,
    .identityChip = 0x28000000,
    .identityChipBorder = 0x2EFFFFFF,
    .profileCardShadow = 0x32000000,
    .kycStepCard = 0xFF2F3636,
    .kycStepDisabled = 0xFF747877,
    .onKycStepDisabled = 0xFF444747,
};

constexpr const SettingsRoleColors &settingsRoleColors(Brightness brightness)
{
    return brightness == Brightness::dark ? kDarkSettingsRoleColors : kLightSettingsRoleColors;
}

} // namespace tavrin
