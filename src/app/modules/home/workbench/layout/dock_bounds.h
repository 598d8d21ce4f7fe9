#pragma once

#include "app/utils/json/json_value.h"

#include <optional>

namespace tavrin {

// The rectangle of a floating panel as fractions of the workspace area:
// left and width of its width, top and height of its height.
struct DockBounds {
    double left = 0;
    double top = 0;
    double width = 0;
    double height = 0;

    // Equal when all four numbers are equal (a NaN member equals nothing).
    friend bool operator==(const DockBounds &a, const DockBounds &b) noexcept
    {
        return a.left == b.left && a.top == b.top && a.width == b.width && a.height == b.height;
    }

    // Whether all four numbers are finite (the writer cannot carry others).
    bool isFinite() const noexcept;
    // Finite, with a width and height greater than 0: what the reader accepts.
    bool isReadable() const noexcept;

    JsonObject toJson() const;
    // Bounds of finite numbers with a positive width and height, else none.
    static std::optional<DockBounds> fromJson(const JsonValue &value);
};

} // namespace tavrin
