#pragma once

#include "theme/theme_extension.h"

#include <QRgb>

#include <array>
#include <optional>

namespace tavrin {

// The 27 colours of `CustomColors`, in their order. Colours 1 to 20 are
// four groups of five: source colour, colour, content on it, container,
// content on the container.
enum class CustomColor {
    upSeed, up, onUp, upContainer, onUpContainer,
    downSeed, down, onDown, downContainer, onDownContainer,
    tealSeed, teal, onTeal, tealContainer, onTealContainer,
    cyanSeed, cyan, onCyan, cyanContainer, onCyanContainer,
    onSurfaceContainerHigh, logo, onLogo, USDT, onUSDT, surfaceContainerLow, marketCloseBg,
};
inline constexpr std::size_t kCustomColorCount = 27;

// The colours `CustomColors::copyWith` may replace.
struct CustomColorReplacements {
    std::optional<QRgb> onSurfaceContainerHigh = std::nullopt;
    std::optional<QRgb> up = std::nullopt;
    std::optional<QRgb> down = std::nullopt;
    std::optional<QRgb> logo = std::nullopt;
    std::optional<QRgb> onLogo = std::nullopt;
    std::optional<QRgb> marketCloseBg = std::nullopt;
};

// The colours the themes add to the standard colour roles (ARGB).
class CustomColors final : public ThemeExtension {
public:
    using Colors = std::array<QRgb, kCustomColorCount>;

    explicit CustomColors(const Colors &colors) : colors_(colors) {}

    QRgb color(CustomColor which) const { return colors_[static_cast<std::size_t>(which)]; }
    const Colors &colors() const noexcept { return colors_; }

    // A new set with the given colours replaced. As the installed desktop
    // themes rely on, the copy's `surfaceContainerLow` is this set's `USDT`
    // colour, not its own `surfaceContainerLow`.
    CustomColors copyWith(const CustomColorReplacements &replacements = {}) const;

    // The set between this one (t = 0) and the other (t = 1), channel by
    // channel; this set itself when the other extension is of another type.
    CustomColors lerp(const ThemeExtension *other, double t) const;

    friend bool operator==(const CustomColors &a, const CustomColors &b) { return a.colors_ == b.colors_; }

private:
    Colors colors_;
};

const CustomColors &lightCustomColors();
const CustomColors &darkCustomColors();

// One colour between two at t: each ARGB channel a + (b - a) * t, cut
// toward zero and kept within 0..255.
QRgb lerpColor(QRgb a, QRgb b, double t);

} // namespace tavrin
