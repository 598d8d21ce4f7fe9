#include "app/modules/home/workbench/layout/floating_dock_window.h"

#include "app/modules/home/workbench/layout/json_fields.h"

namespace tavrin {

namespace {

// The array form [left, top, width, height] written by older snapshots.
std::optional<DockBounds> legacyRestoreBounds(const JsonValue &value)
{
    if (!value.isArray() || value.asArray().size() != 4)
        return std::nullopt;
    const JsonArray &items = value.asArray();
    double numbers[4];
    for (qsizetype i = 0; i < 4; ++i) {
        const auto number = JsonFields::finite(&items.at(i));
        if (!number)
            return std::nullopt;
        numbers[i] = *number;
    }
    if (numbers[2] <= 0 || numbers[3] <= 0)
        return std::nullopt;
    return DockBounds{numbers[0], numbers[1], numbers[2], numbers[3]};
}

} // namespace

FloatingDockWindow FloatingDockWindow::copyWith(const Changes &changes) const
{
    FloatingDockWindow copy = *this;
    if (changes.bounds) {
        copy.left = changes.bounds->left;
        copy.top = changes.bounds->top;
        copy.width = changes.bounds->width;
        copy.height = changes.bounds->height;
    }
    if (changes.maximized)
        copy.maximized = *changes.maximized;
    if (changes.clearRestoreBounds)
        copy.restoreBounds.reset();
    else if (changes.restoreBounds)
        copy.restoreBounds = changes.restoreBounds;
    return copy;
}

JsonObject FloatingDockWindow::toJson() const
{
    JsonObject object;
    object.reserve(7);
    object.append(QStringLiteral("panelId"), panelId);
    object.append(QStringLiteral("left"), JsonFields::number(left));
    object.append(QStringLiteral("top"), JsonFields::number(top));
    object.append(QStringLiteral("width"), JsonFields::number(width));
    object.append(QStringLiteral("height"), JsonFields::number(height));
    object.append(QStringLiteral("maximized"), maximized);
    if (restoreBounds)
        object.append(QStringLiteral("restoreBounds"), restoreBounds->toJson());
    return object;
}

std::optional<FloatingDockWindow> FloatingDockWindow::fromJson(const JsonValue &value)
{
    if (!value.isObject())
        return std::nullopt;
    const JsonObject &object = value.asObject();
    auto panelId = JsonFields::string(object.find(u"panelId"));
    const auto left = JsonFields::finite(object.find(u"left"));
    const auto top = JsonFields::finite(object.find(u"top"));
    const auto width = JsonFields::finite(object.find(u"width"));
    const auto height = JsonFields::finite(object.find(u"height"));
    if (!panelId || !left || !top || !width || !height || *width <= 0 || *height <= 0)
        return std::nullopt;
    FloatingDockWindow window{std::move(*panelId), *left, *top, *width, *height, JsonFields::isTrue(object.find(u"maximized")),
                              std::nullopt};
    if (const JsonValue *restore = object.find(u"restoreBounds")) {
        window.restoreBounds = DockBounds::fromJson(*restore);
        if (!window.restoreBounds)
            window.restoreBounds = legacyRestoreBounds(*restore);
    }
    return window;
}

} // namespace tavrin
