#include "app/modules/home/workbench/layout/panel_dock_node.h"

namespace tavrin {

JsonObject PanelDockNode::toJson() const
{
    JsonObject object;
    object.reserve(2);
    object.append(QStringLiteral("type"), QStringLiteral("panel"));
    object.append(QStringLiteral("panelId"), panelId_);
    return object;
}

} // namespace tavrin
