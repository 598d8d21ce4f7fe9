#pragma once

#include "theme/text_style.h"

#include <array>
#include <optional>

namespace tavrin {

// The fifteen roles of a text theme.
enum class TextRole {
    displayLarge, displayMedium, displaySmall,
    headlineLarge, headlineMedium, headlineSmall,
    titleLarge, titleMedium, titleSmall,
    bodyLarge, bodyMedium, bodySmall,
    labelLarge, labelMedium, labelSmall,
};
inline constexpr std::size_t kTextRoleCount = 15;

// A style per role; a role may be left unset.
class TextTheme {
public:
    const std::optional<TextStyle> &style(TextRole role) const { return styles_[index(role)]; }
    void set(TextRole role, std::optional<TextStyle> style) { styles_[index(role)] = std::move(style); }

    friend bool operator==(const TextTheme &, const TextTheme &) = default;

private:
    static std::size_t index(TextRole role) { return static_cast<std::size_t>(role); }
    std::array<std::optional<TextStyle>, kTextRoleCount> styles_{};
};

// The font family of every base style.
inline const char kBaseFontFamily[] = "Inter";

// A base style: "Inter" at the weight, the design size scaled by the
// screen adaptation in effect; colour, height and spacing unset.
TextStyle designTextStyle(int weight, double designSize);

// The base style of a role, made at its first use and kept for the rest of
// the process (so it keeps the scale in effect at that moment).
const TextStyle &baseTextStyle(TextRole role);

// The text theme of the fifteen base styles, each in the role of its name.
const TextTheme &textTheme();

} // namespace tavrin
