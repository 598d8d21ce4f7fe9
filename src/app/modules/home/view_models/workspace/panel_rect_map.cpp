/*
 * Keeps the rectangles in a plain vector searched front to back, so an overwritten panel keeps its
 * place, while a panel removed and then set again goes to the end.
 */
#include "app/modules/home/view_models/workspace/panel_rect_map.h"

#include <algorithm>

namespace tavrin {

void PanelRectMap::set(const QString &panelId, const QRectF &rect)
{
    for (Entry &entry : entries_) {
        if (entry.first == panelId) {
            entry.second = rect;
            return;
        }
    }
    entries_.emplace_back(panelId, rect);
}

void PanelRectMap::remove(const QString &panelId)
{
    // The entries kept stay in their order; an unknown id erases nothing.
    entries_.erase(std::remove_if(entries_.begin(), entries_.end(),
                                  [&panelId](const Entry &entry) { return entry.first == panelId; }),
                   entries_.end());
}

std::optional<QRectF> PanelRectMap::value(const QString &panelId) const
{
    for (const Entry &entry : entries_) {
        if (entry.first == panelId)
            return entry.second;
    }
    return std::nullopt;
}

} // namespace tavrin
