#include "app/modules/home/workbench/layout/split_dock_node.h"

#include "app/modules/home/workbench/layout/json_fields.h"

namespace tavrin {

JsonObject SplitDockNode::toJson() const
{
    JsonObject object;
    object.reserve(6);
    object.append(QStringLiteral("type"), QStringLiteral("split"));
    object.append(QStringLiteral("id"), id_);
    object.append(QStringLiteral("axis"), dockAxisName(axis_));
    object.append(QStringLiteral("ratio"), JsonFields::number(ratio_));
    object.append(QStringLiteral("first"), first_ ? JsonValue(first_->toJson()) : JsonValue());
    object.append(QStringLiteral("second"), second_ ? JsonValue(second_->toJson()) : JsonValue());
    return object;
}

} // namespace tavrin
