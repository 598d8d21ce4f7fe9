#pragma once

#include "app/widgets/chart/chart_menu_entry.h"

#include <QString>

#include <functional>
#include <vector>

class QMenu;
class QWidget;

namespace tavrin {

struct ChartMenuItem {
    // The entry's view key.
    QString key;
    QString label;
    bool current = false;
};

// Opens a desktop drop-down under the anchor (offset down by `offsetY`),
// 112 to 160 wide, with one entry per item; picking one closes the menu and
// calls back with its index in a later turn of the event loop (not at all
// once the anchor is gone). The menu belongs to the anchor and deletes
// itself when it closes.
QMenu *openChartMenu(QWidget &anchor, const std::vector<ChartMenuItem> &items, const ChartMenuEntryLook &look,
                     std::function<void(int)> onPick, int offsetY = 0);

} // namespace tavrin
