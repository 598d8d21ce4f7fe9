#include "app/modules/home/workbench/layout/tab_dock_node.h"

#include "app/modules/home/workbench/layout/json_fields.h"

namespace tavrin {

JsonObject TabDockNode::toJson() const
{
    JsonObject object;
    object.reserve(4);
    object.append(QStringLiteral("type"), QStringLiteral("tabs"));
    object.append(QStringLiteral("id"), id_);
    object.append(QStringLiteral("panelIds"), JsonFields::stringArray(panelIds_));
    object.append(QStringLiteral("activePanelId"), activePanelId_);
    return object;
}

} // namespace tavrin
