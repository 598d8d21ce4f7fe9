/*
 * Checks bounds and converts them to and from JSON, with fromJson applying the same rule as
 * isReadable: four finite numbers and a positive size.
 */
#include "app/modules/home/workbench/layout/dock_bounds.h"

#include "app/modules/home/workbench/layout/json_fields.h"

#include <cmath>

namespace tavrin {

bool DockBounds::isFinite() const noexcept
{
    return std::isfinite(left) && std::isfinite(top) && std::isfinite(width) && std::isfinite(height);
}

bool DockBounds::isReadable() const noexcept
{
    // Finiteness is tested as well because an infinite width would pass the comparison with 0.
    // left and top may be negative or above 1.
    return isFinite() && width > 0 && height > 0;
}

JsonObject DockBounds::toJson() const
{
    JsonObject object;
    object.reserve(4);
    // Nothing is checked while writing, so non-finite numbers have to be ruled out with isFinite
    // beforehand.
    object.append(QStringLiteral("left"), JsonFields::number(left));
    object.append(QStringLiteral("top"), JsonFields::number(top));
    object.append(QStringLiteral("width"), JsonFields::number(width));
    object.append(QStringLiteral("height"), JsonFields::number(height));
    return object;
}

std::optional<DockBounds> DockBounds::fromJson(const JsonValue &value)
{
    if (!value.isObject())
        return std::nullopt;
    const JsonObject &object = value.asObject();
    const auto left = JsonFields::finite(object.find(u"left"));
    const auto top = JsonFields::finite(object.find(u"top"));
    const auto width = JsonFields::finite(object.find(u"width"));
    const auto height = JsonFields::finite(object.find(u"height"));
    // One bad member rejects the whole rectangle: a width of 0 gives none even when the other
    // three are good.
    if (!left || !top || !width || !height || *width <= 0 || *height <= 0)
        return std::nullopt;
    return DockBounds{*left, *top, *width, *height};
}

} // namespace tavrin
