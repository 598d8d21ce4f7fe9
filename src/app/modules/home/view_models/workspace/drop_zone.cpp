/*
 * Maps each drop zone to its preview text and tells the zones that belong to a target panel from
 * those of the workspace edges and floating windows.
 */
#include "app/modules/home/view_models/workspace/drop_zone.h"

namespace tavrin {

QString dropZoneLabel(DropZone zone)
{
    switch (zone) {
    case DropZone::center:
        return QStringLiteral("组合为标签页");
    case DropZone::left:
        return QStringLiteral("停靠到左侧");
    case DropZone::right:
        return QStringLiteral("停靠到右侧");
    case DropZone::top:
        return QStringLiteral("停靠到上方");
    case DropZone::bottom:
        return QStringLiteral("停靠到下方");
    case DropZone::rootLeft:
        return QStringLiteral("在工作区左侧分割");
    case DropZone::rootRight:
        return QStringLiteral("在工作区右侧分割");
    case DropZone::rootTop:
        return QStringLiteral("在工作区上方分割");
    case DropZone::rootBottom:
        return QStringLiteral("在工作区下方分割");
    // Floating shares the return after the switch, so the function also has a result for a value
    // outside the enumerators. Without a default label, compilers can warn when a new zone is not
    // handled.
    case DropZone::floating:
        break;
    }
    return QStringLiteral("作为浮动窗口");
}

bool isPanelDropZone(DropZone zone) noexcept
{
    return zone == DropZone::center || zone == DropZone::left || zone == DropZone::right || zone == DropZone::top ||
           zone == DropZone::bottom;
}

} // namespace tavrin
