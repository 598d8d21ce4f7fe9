#pragma once

#include "theme/color_scheme.h"

#include <QRgb>

namespace tavrin {

// The role colours of the widget kit's own pieces (ARGB), one set per
// scheme. Every one of them is the same in both schemes today (the pieces
// sit on surfaces of their own), which the tables below check, so a piece
// without a scheme at hand may read either set.
struct KitRoleColors {
    // The dimming barrier behind a dialog drawn inside its window, and the
    // shadow under the dialog.
    QRgb dialogBarrier;
    QRgb dialogShadow;
    // The identity-check reminder bar: its fill, text and the days left.
    QRgb kycReminderBar;
    QRgb kycReminderText;
    QRgb kycReminderDays;
    // The identity-check button and the text on it.
    QRgb kycButton;
    QRgb onKycButton;
    // Rising and falling numbers.
    QRgb rise;
    QRgb fall;
    // A media tile without its picture, and the broken-image mark on it.
    QRgb mediaPlaceholder;
    QRgb onMediaPlaceholder;
    // The labels of label-value pairs.
    QRgb pairLabel;
    // The popup menu's fill, and the white ink over a pressed or hovered entry.
    QRgb popupMenu;
    QRgb popupMenuPressed;
    QRgb popupMenuHovered;
    // The accent of a reward notice.
    QRgb rewardAccent;
    // The shadow a badge is lifted on (its alpha is set step by step).
    QRgb badgeLift;

    friend constexpr bool operator==(const KitRoleColors &, const KitRoleColors &) = default;
};

inline constexpr KitRoleColors kDarkKitRoleColors{
    .dialogBarrier = 0x99000000,
    .dialogShadow = 0x66000000,
    .kycReminderBar = 0xFF252B2B,
    .kycReminderText = 0xFFBBC9C9,
    .kycReminderDays = 0xFFFAB624,
    .kycButton = 0xFFFAB624,
    .onKycButton = 0xFF402B00,
    .rise = 0xFF00B670,
    .fall = 0xFFFF4D4F,
    .mediaPlaceholder = 0xFF9E9E9E,
    .onMediaPlaceholder = 0xFFF5F5F5,
    .pairLabel = 0xFF9E9E9E,
    .popupMenu = 0xFF4C4C4C,
    .popupMenuPressed = 0x2EFFFFFF,
    .popupMenuHovered = 0x14FFFFFF,
    .rewardAccent = 0xFF10D7B5,
    .badgeLift = 0xFF000000,
};

inline constexpr KitRoleColors kLightKitRoleColors{
    .dialogBarrier = 0x99000000,
    .dialogShadow = 0x66000000,
    .kycReminderBar = 0xFF252B2B,
    .kycReminderText = 0xFFBBC9C9,
    .kycReminderDays = 0xFFFAB624,
    .kycButton = 0xFFFAB624,
    .onKycButton = 0xFF402B00,
    .rise = 0xFF00B670,
    .fall = 0xFFFF4D4F,
    .mediaPlaceholder = 0xFF9E9E9E,
    .onMediaPlaceholder = 0xFFF5F5F5,
    .pairLabel = 0xFF9E9E9E,
    .popupMenu = 0xFF4C4C4C,
    .popupMenuPressed = 0x2EFFFFFF,
    .popupMenuHovered = 0x14FFFFFF,
    .rewardAccent = 0xFF10D7B5,
    .badgeLift = 0xFF000000,
};

constexpr const KitRoleColors &kitRoleColors(Brightness brightness)
{
    return brightness == Brightness::dark ? kDarkKitRoleColors : kLightKitRoleColors;
}

// Shared constants of the kit (the rise and fall colours, the dialog barrier)
// read the dark set; a role that comes to differ between the schemes has to
// be read through its widget's scheme everywhere first.
static_assert(kDarkKitRoleColors == kLightKitRoleColors);

} // namespace tavrin
