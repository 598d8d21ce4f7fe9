#pragma once

#include "theme/color_scheme.h"

#include <QRgb>

#include <array>

namespace tavrin {

// The role colours of the start screen and the sign-in pages (ARGB), one set
// per scheme. They are the same in both schemes today (the start screen and
// the sign-in page's preview board are drawn alike in both), which the
// tables below check, so a constant without a scheme at hand may read either.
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

    friend constexpr bool operator==(const SignInRoleColors &, const SignInRoleColors &) = default;
};

inline constexpr SignInRoleColors kDarkSignInRoleColors{
    .startBrand = 0xFFFAB624,
    .startTrader = 0xFF3F5F78,
    .previewGreen = 0xFF0E9F6E,
    .previewFall = 0xFFD14343,
    .previewAmber = 0xFFF08C00,
    .previewBlue = 0xFF2F7CF6,
    .windowDots = {0xFFFF5F57, 0xFFFEBC2E, 0xFF28C840},
    .overlayBarrier = 0x6E000000,
};

inline constexpr SignInRoleColors kLightSignInRoleColors{
    .startBrand = 0xFFFAB624,
    .startTrader = 0xFF3F5F78,
    .previewGreen = 0xFF0E9F6E,
    .previewFall = 0xFFD14343,
    .previewAmber = 0xFFF08C00,
    .previewBlue = 0xFF2F7CF6,
    .windowDots = {0xFFFF5F57, 0xFFFEBC2E, 0xFF28C840},
    .overlayBarrier = 0x6E000000,
};

constexpr const SignInRoleColors &signInRoleColors(Brightness brightness)
{
    return brightness == Brightness::dark ? kDarkSignInRoleColors : kLightSignInRoleColors;
}

// Constants of these pages (the start screen's brand fill, the preview's
// quote colours) read the dark set; a role that comes to differ between the
// schemes has to be read through its widget's scheme everywhere first.
static_assert(kDarkSignInRoleColors == kLightSignInRoleColors);

} // namespace tavrin
