/*
 * Builds the two base colour sets and derives new ones from them, by replacing chosen colours or
 * by blending two sets. Each set is an array indexed by CustomColor, so the enum's order ties the
 * tables, copyWith and lerp together. Deriving returns a new object and leaves the source set
 * unchanged.
 */
#include "theme/custom_colors.h"

#include <algorithm>
#include <cmath>

namespace tavrin {

namespace {

int lerpChannel(int a, int b, double t)
{
    // Channels 10 and 20 at t = 0.25 give 12.5, cut to 12. The clamp matters when t lies outside
    // 0..1: 200 and 250 at t = 2 give 300, kept at 255.
    const double value = std::trunc(a + (b - a) * t);
    return static_cast<int>(std::clamp(value, 0.0, 255.0));
}

} // namespace

QRgb lerpColor(QRgb a, QRgb b, double t)
{
    return qRgba(lerpChannel(qRed(a), qRed(b), t), lerpChannel(qGreen(a), qGreen(b), t),
                 lerpChannel(qBlue(a), qBlue(b), t), lerpChannel(qAlpha(a), qAlpha(b), t));
}

CustomColors CustomColors::copyWith(const CustomColorReplacements &replacements) const
{
    Colors colors = colors_;
    // An empty optional keeps the current colour; a present 0 still counts and makes the colour
    // transparent.
    const auto replace = [&colors](CustomColor which, const std::optional<QRgb> &value) {
        if (value)
            colors[static_cast<std::size_t>(which)] = *value;
    };
    replace(CustomColor::onSurfaceContainerHigh, replacements.onSurfaceContainerHigh);
    replace(CustomColor::up, replacements.up);
    replace(CustomColor::down, replacements.down);
    replace(CustomColor::logo, replacements.logo);
    replace(CustomColor::onLogo, replacements.onLogo);
    replace(CustomColor::marketCloseBg, replacements.marketCloseBg);
    // Runs even when no replacement is given, so a plain copyWith() of a base set turns this entry
    // from 0xFF161D1D into 0xFF009393.
    colors[static_cast<std::size_t>(CustomColor::surfaceContainerLow)] = color(CustomColor::USDT);
    return CustomColors(colors);
}

CustomColors CustomColors::lerp(const ThemeExtension *other, double t) const
{
    // The cast also yields null for a null pointer, which therefore returns this set too.
    const auto *to = dynamic_cast<const CustomColors *>(other);
    if (!to)
        return *this;
    Colors colors{};
    for (std::size_t i = 0; i < kCustomColorCount; ++i)
        colors[i] = lerpColor(colors_[i], to->colors_[i], t);
    return CustomColors(colors);
}

const CustomColors &lightCustomColors()
{
    // Values are positional: four rows of five, then seven, in CustomColor order. A missing value
    // would shift the later ones and leave the last at 0.
    static const CustomColors colors({
        0xFF00B670, 0xFF006D41, 0xFFFFFFFF, 0xFF6EFCAF, 0xFF002110, // up
        0xFFFF4D4F, 0xFFBF002F, 0xFFFFFFFF, 0xFFFFDAD9, 0xFF400009, // down
        0xFF727574, 0xFF006A64, 0xFFFFFFFF, 0xFF71F7EC, 0xFF00201E, // teal
        0xFFABABAB, 0xFF006874, 0xFFFFFFFF, 0xFF97F0FF, 0xFF001F24, // cyan
        0xFFD8D0C3, 0xFFFAB624, 0xFF402B00, 0xFF009393, 0xFFFFFFFF, 0xFF161D1D, 0xFF3C4949,
    });
    return colors;
}

const CustomColors &darkCustomColors()
{
    static const CustomColors colors({
        0xFF00B670, 0xFF4EDF95, 0xFF00391F, 0xFF005230, 0xFF6EFCAF, // up
        0xFFFF4D4F, 0xFFFFB3B3, 0xFF680015, 0xFF920022, 0xFFFFDAD9, // down
        0xFF727574, 0xFF50DBCF, 0xFF003733, 0xFF00504B, 0xFF71F7EC, // teal
        0xFFABABAB, 0xFF4FD8EB, 0xFF00363D, 0xFF004F58, 0xFF97F0FF, // cyan
        0xFF252B2B, 0xFF402B00, 0xFFFAB624, 0xFF009393, 0xFFFFFFFF, 0xFF161D1D, 0xFF3C4949,
    });
    return colors;
}

} // namespace tavrin
