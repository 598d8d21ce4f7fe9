#pragma once

#include "theme/color_scheme.h"

#include <QRgb>

namespace tavrin {

// The role colours of the widget kit's own pieces (ARGB). The pieces sit on
// surfaces of their own and look alike in both schemes, so one set serves
// both; a role that comes to differ gives the table a set per scheme, read
// through each widget's scheme (kitColors) in place of the constants that
// read it without one.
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
    // A mention chip's gold and the dark brown it pairs with (the dark
    // scheme writes brown on gold, the light one gold on brown).
    QRgb mentionGold;
    QRgb mentionBrown;
    // A link inside rich text.
    QRgb link;
    // The handle of a thin scroll bar over any surface (the chart's
    // indicator strip): grey, half seen through.
    QRgb thinScrollHandle;
};

inline constexpr KitRoleColors kKitRoleColors{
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
    .mentionGold = 0xFFFAB624,
    .mentionBrown = 0xFF402B00,
    .link = 0xFF2196F3,
    .thinScrollHandle = 0x6E808080,
};

constexpr const KitRoleColors &kitRoleColors(Brightness)
{
    return kKitRoleColors;
}

} // namespace tavrin
