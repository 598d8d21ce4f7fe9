#pragma once

namespace tavrin {

// A typed addition to a theme; a theme carries at most one of each type.
class ThemeExtension {
public:
    virtual ~ThemeExtension() = default;

protected:
    ThemeExtension() = default;
    ThemeExtension(const ThemeExtension &) = default;
    ThemeExtension &operator=(const ThemeExtension &) = default;
};

} // namespace tavrin
