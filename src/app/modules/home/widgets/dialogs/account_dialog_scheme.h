#pragma once

#include "theme/desktop_dialog_role_colors.h"

#include <QColor>

class QWidget;

namespace tavrin {

// The account window's own dark colours, used whatever the application's
// theme is (its theme table holds one set for both schemes).
struct AccountDialogScheme {
    static constexpr QRgb surface = desktopDialogRoleColors(Brightness::dark).accountSurface;
    static constexpr QRgb sidebar = desktopDialogRoleColors(Brightness::dark).accountSidebar;
    static constexpr QRgb text = desktopDialogRoleColors(Brightness::dark).accountText;
    static constexpr QRgb secondary = desktopDialogRoleColors(Brightness::dark).accountSecondary;
    // Icons and labels of the side list entries not selected.
    static constexpr QRgb entry = desktopDialogRoleColors(Brightness::dark).accountEntry;
    static constexpr QRgb field = desktopDialogRoleColors(Brightness::dark).accountField;
    static constexpr QRgb card = desktopDialogRoleColors(Brightness::dark).accountCard;
    static constexpr QRgb border = desktopDialogRoleColors(Brightness::dark).accountBorder;
    static constexpr QRgb selected = desktopDialogRoleColors(Brightness::dark).accountSelected;
    static constexpr QRgb selectedText = desktopDialogRoleColors(Brightness::dark).onAccountSelected;
    static constexpr QRgb switchActive = desktopDialogRoleColors(Brightness::dark).accountSwitch;
    static constexpr QRgb onSwitchActive = desktopDialogRoleColors(Brightness::dark).onAccountSwitch;
    // The badge of a verified account and of the current device.
    static constexpr QRgb verifiedBadge = desktopDialogRoleColors(Brightness::dark).verifiedBadge;

    // Gives the window and everything inside it these colours: a dark
    // palette and a dark theme whose primary colour is the switch blue.
    static void apply(QWidget *root);

    static QColor color(QRgb rgb) { return QColor::fromRgba(rgb); }
    // "#AARRGGBB" for style sheets.
    static QString sheet(QRgb rgb);
};

} // namespace tavrin
