#include "app/modules/home/workbench/layout/dock_node.h"

#include "app/modules/home/workbench/layout/dock_node_id.h"
#include "app/modules/home/workbench/layout/json_fields.h"
#include "app/modules/home/workbench/layout/panel_dock_node.h"
#include "app/modules/home/workbench/layout/split_dock_node.h"
#include "app/modules/home/workbench/layout/tab_dock_node.h"

namespace tavrin {

namespace {

QString idOrFresh(const JsonObject &object)
{
    if (auto id = JsonFields::string(object.find(u"id")))
        return *id;
    return createDockNodeId();
}

DockNodePtr readSplit(const JsonObject &object)
{
    const auto axisName = JsonFields::string(object.find(u"axis"));
    const std::optional<DockAxis> axis = dockAxisFromName(axisName.value_or(QString()));
    const auto ratio = JsonFields::finite(object.find(u"ratio"));
    if (!axis || !ratio)
        return nullptr;
    const JsonValue *firstValue = object.find(u"first");
    const JsonValue *secondValue = object.find(u"second");
    if (!firstValue || !secondValue)
        return nullptr;
    DockNodePtr first = DockNode::fromJson(*firstValue);
    if (!first)
        return nullptr;
    DockNodePtr second = DockNode::fromJson(*secondValue);
    if (!second)
        return nullptr;
    return std::make_shared<SplitDockNode>(idOrFresh(object), *axis, clampRatio(*axis, *ratio), std::move(first),
                                           std::move(second));
}

DockNodePtr readTabs(const JsonObject &object)
{
    const JsonValue *panelIds = object.find(u"panelIds");
    const auto active = JsonFields::string(object.find(u"activePanelId"));
    if (!panelIds || !panelIds->isArray() || !active)
        return nullptr;
    QStringList tabs = JsonFields::strings(panelIds);
    if (tabs.isEmpty())
        return nullptr;
    // Repeated tabs stay: normalisation decides which occurrence is kept.
    QString activePanelId = tabs.contains(*active) ? *active : tabs.first();
    return std::make_shared<TabDockNode>(idOrFresh(object), std::move(tabs), std::move(activePanelId));
}

} // namespace

DockNodePtr DockNode::fromJson(const JsonValue &value)
{
    if (!value.isObject())
        return nullptr;
    const JsonObject &object = value.asObject();
    const auto type = JsonFields::string(object.find(u"type"));
    if (!type)
        return nullptr;
    if (*type == QLatin1String("panel")) {
        // An empty id passes here; normalisation removes its leaf.
        auto panelId = JsonFields::string(object.find(u"panelId"));
        if (!panelId)
            return nullptr;
        return std::make_shared<PanelDockNode>(std::move(*panelId));
    }
    if (*type == QLatin1String("split"))
        return readSplit(object);
    if (*type == QLatin1String("tabs"))
        return readTabs(object);
    return nullptr;
}

const PanelDockNode *DockNode::asPanel() const noexcept
{
    return kind() == Kind::panel ? static_cast<const PanelDockNode *>(this) : nullptr;
}

const SplitDockNode *DockNode::asSplit() const noexcept
{
    return kind() == Kind::split ? static_cast<const SplitDockNode *>(this) : nullptr;
}

const TabDockNode *DockNode::asTabs() const noexcept
{
    return kind() == Kind::tabs ? static_cast<const TabDockNode *>(this) : nullptr;
}

} // namespace tavrin
