#include "app/modules/market/list/detail/desktop/detail_tap_areas.h"

#include <algorithm>

namespace tavrin {

void DetailTapAreas::mark(const QString &name, const QRectF &area, std::function<void()> onTap, bool enabled)
{
    areas_.append({name, area, std::move(onTap), enabled});
}

bool DetailTapAreas::has(const QString &name) const
{
    return std::any_of(areas_.begin(), areas_.end(), [&](const Area &area) { return area.name == name; });
}

bool DetailTapAreas::isEnabled(const QString &name) const
{
    return std::any_of(areas_.begin(), areas_.end(),
                       [&](const Area &area) { return area.name == name && area.enabled; });
}

bool DetailTapAreas::tap(const QString &name) const
{
    for (const Area &area : areas_) {
        if (area.name == name && area.enabled && area.onTap) {
            // A copy: the tap may repaint and replace the areas.
            const auto onTap = area.onTap;
            onTap();
            return true;
        }
    }
    return false;
}

bool DetailTapAreas::tapAt(const QPointF &point) const
{
    for (auto it = areas_.crbegin(); it != areas_.crend(); ++it) {
        if (!it->rect.contains(point))
            continue;
        if (it->enabled && it->onTap) {
            const auto onTap = it->onTap;
            onTap();
        }
        return true;
    }
    return false;
}

} // namespace tavrin
