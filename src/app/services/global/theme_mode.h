#pragma once

#include <QString>

#include <optional>

namespace tavrin {

// The theme the application shows; system follows the operating system's
// colour scheme (the root window resolves it).
enum class ThemeMode { system, light, dark };

class ThemeModeHelper {
public:
    // "ThemeMode." followed by the member's name ("ThemeMode.dark").
    static QString text(ThemeMode mode);
    // The member whose text form is exactly this text, or none.
    static std::optional<ThemeMode> fromText(const QString &text);
};

} // namespace tavrin
