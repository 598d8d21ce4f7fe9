#pragma once

#include "theme/color_scheme.h"

#include <QRgb>

#include <array>

namespace tavrin {

// The role colours of the start screen and the sign-in pages (ARGB). The
// start screen and the sign-in page's preview board are drawn alike in both
// schemes, so one set serves both; a role that comes to differ gives the
// table a set per scheme.
struct SignInRoleColors {
    // The start screen's brand fill and its trader mark.
    QRgb startBrand;
    QRgb startTrader;
    // The preview board's green (live chips, rising quotes, the second glow),
    // its falling quotes and its other chips.
    QRgb previewGreen;
    QRgb previewFall;
    QRgb previewAmber;
    QRgb previewBlue;
    // The preview window's close, minimise and zoom dots.
    std::array<QRgb, 3> windowDots;
    // The dimming behind the sign-in overlay dialogs.
    QRgb overlayBarrier;
};

inline constexpr SignInRoleColors kSignInRoleColors{
    .startBrand = 0xFFFAB624,
    .startTrader = 0xFF3F5F78,
    .previewGreen = 0xFF0E9F6E,
    .previewFall = 0xFFD14343,
    .previewAmber = 0xFFF08C00,
    .previewBlue = 0xFF2F7CF6,
    .windowDots = {0xFFFF5F57, 0xFFFEBC2E, 0xFF28C840},
    .overlayBarrier = 0x6E000000,
};

constexpr const SignInRoleColors &signInRoleColors(Brightness)
{
    return kSignInRoleColors;
}

} // namespace tavrin
