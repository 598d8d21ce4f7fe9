#pragma once

#include "theme/color_scheme.h"

#include <QRgb>

namespace tavrin {

// The role colours of the desktop's account window and settings dialog
// (ARGB). The account window is dark whatever the application's scheme, and
// the settings dialog's own accents read alike on both, so one set serves
// both.
struct DesktopDialogRoleColors {
    // The account window: its surface, side list, texts, the side list's
    // entries not selected, fields, cards, borders, the selected entry and
    // the text on it, the switch blue and the text on it.
    QRgb accountSurface;
    QRgb accountSidebar;
    QRgb accountText;
    QRgb accountSecondary;
    QRgb accountEntry;
    QRgb accountField;
    QRgb accountCard;
    QRgb accountBorder;
    QRgb accountSelected;
    QRgb onAccountSelected;
    QRgb accountSwitch;
    QRgb onAccountSwitch;
    // The badges of a verified account (and the current device), a personal
    // account and an unverified one.
    QRgb verifiedBadge;
    QRgb personalBadge;
    QRgb unverifiedBadge;
    // Two-factor sign-in switched on and off: the mark and its tile.
    QRgb twoFactorOn;
    QRgb twoFactorOnTile;
    QRgb twoFactorOff;
    QRgb twoFactorOffTile;
    // The settings dialog: an error text, the shadow under its panel, the
    // swatches of the dark, light and system theme choices and their rim.
    QRgb settingsError;
    QRgb settingsShadow;
    QRgb darkThemeSwatch;
    QRgb lightThemeSwatch;
    QRgb systemThemeSwatch;
    QRgb themeSwatchRim;
};

inline constexpr DesktopDialogRoleColors kDesktopDialogRoleColors{
    .accountSurface = 0xFF0F1B29,
    .accountSidebar = 0xFF0C1723,
    .accountText = 0xFFE6EDF5,
    .accountSecondary = 0xFF8A9BB0,
    .accountEntry = 0xFFB4C0CE,
    .accountField = 0xFF0A1420,
    .accountCard = 0xFF132333,
    .accountBorder = 0xFF2A3B50,
    .accountSelected = 0xFF09D08C,
    .onAccountSelected = 0xFF071A14,
    .accountSwitch = 0xFF1684F8,
    .onAccountSwitch = 0xFFFFFFFF,
    .verifiedBadge = 0xFF087F68,
    .personalBadge = 0xFF1765B7,
    .unverifiedBadge = 0xFF49596C,
    .twoFactorOn = 0xFF13C99A,
    .twoFactorOnTile = 0xFF08A87A,
    .twoFactorOff = 0xFF91A2B6,
    .twoFactorOffTile = 0xFF52657C,
    .settingsError = 0xFFFF4D4F,
    .settingsShadow = 0x99000000,
    .darkThemeSwatch = 0xFF0B1420,
    .lightThemeSwatch = 0xFFE9EFF7,
    .systemThemeSwatch = 0xFF536C8E,
    .themeSwatchRim = 0x28FFFFFF,
};

constexpr const DesktopDialogRoleColors &desktopDialogRoleColors(Brightness)
{
    return kDesktopDialogRoleColors;
}

} // namespace tavrin
