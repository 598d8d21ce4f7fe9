#include "app/modules/home/workbench/layout/dock_restore_point.h"

#include "app/modules/home/workbench/layout/json_fields.h"

#include <cmath>

namespace tavrin {

namespace {

// A number truncated towards zero; none when it has no 64-bit integer value.
std::optional<qint64> truncatedInteger(const JsonValue *value)
{
    if (!value || !value->isNumber())
        return std::nullopt;
    if (const auto exact = value->asNumber().toInt64())
        return exact;
    const double number = std::trunc(value->asNumber().toDouble());
    // 2^63 itself is out of range; every smaller magnitude converts exactly.
    if (!std::isfinite(number) || number >= 9223372036854775808.0 || number < -9223372036854775808.0)
        return std::nullopt;
    return qint64(number);
}

} // namespace

JsonObject DockRestorePoint::toJson() const
{
    JsonObject object;
    object.reserve(10);
    object.append(QStringLiteral("anchorPanelId"), JsonFields::stringOrNull(anchorPanelId));
    object.append(QStringLiteral("axis"), dockAxisName(axis));
    object.append(QStringLiteral("ratio"), JsonFields::number(ratio));
    object.append(QStringLiteral("beforeAnchor"), beforeAnchor);
    object.append(QStringLiteral("parentSplitId"), JsonFields::stringOrNull(parentSplitId));
    object.append(QStringLiteral("layoutPath"), JsonFields::stringArray(layoutPath));
    object.append(QStringLiteral("adjacentPanelIds"), JsonFields::stringArray(adjacentPanelIds));
    object.append(QStringLiteral("tabGroupId"), JsonFields::stringOrNull(tabGroupId));
    object.append(QStringLiteral("tabIndex"), tabIndex ? JsonValue(*tabIndex) : JsonValue());
    object.append(QStringLiteral("activeTabId"), JsonFields::stringOrNull(activeTabId));
    return object;
}

std::optional<DockRestorePoint> DockRestorePoint::fromJson(const JsonValue &value)
{
    if (!value.isObject())
        return std::nullopt;
    const JsonObject &object = value.asObject();
    const auto axisName = JsonFields::string(object.find(u"axis"));
    const std::optional<DockAxis> axis = dockAxisFromName(axisName.value_or(QString()));
    const auto ratio = JsonFields::finite(object.find(u"ratio"));
    if (!axis || !ratio)
        return std::nullopt;
    DockRestorePoint point;
    point.anchorPanelId = JsonFields::string(object.find(u"anchorPanelId"));
    point.axis = *axis;
    point.ratio = clampRatio(*axis, *ratio);
    point.beforeAnchor = JsonFields::isTrue(object.find(u"beforeAnchor"));
    point.parentSplitId = JsonFields::string(object.find(u"parentSplitId"));
    point.layoutPath = JsonFields::strings(object.find(u"layoutPath"));
    point.adjacentPanelIds = JsonFields::strings(object.find(u"adjacentPanelIds"));
    point.tabGroupId = JsonFields::string(object.find(u"tabGroupId"));
    point.tabIndex = truncatedInteger(object.find(u"tabIndex"));
    point.activeTabId = JsonFields::string(object.find(u"activeTabId"));
    return point;
}

} // namespace tavrin
