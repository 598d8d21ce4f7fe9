/*
 * Builds, copies and stores the state of one panel. Changes go through copyWith, which merges a
 * set of edits with the old members into a new object. toJson and fromJson use the same member
 * names, so a name must be changed in both. Reading rejects the whole object for bad ids or
 * lifecycle but tolerates faults in the configuration.
 */
#include "app/modules/home/workbench/workspace/panel_instance_state.h"

#include "app/modules/home/workbench/layout/json_fields.h"

namespace tavrin {

PanelInstanceState::PanelInstanceState(QString instanceId, QString contentTypeId, PanelLifecycle lifecycle,
                                       JsonObject configuration, std::optional<DockRestorePoint> restorePoint,
                                       std::optional<FloatingDockWindow> floatingWindow,
                                       std::optional<QString> nativeWindowId)
    : instanceId_(std::move(instanceId)),
      contentTypeId_(std::move(contentTypeId)),
      lifecycle_(lifecycle),
      configuration_(std::move(configuration)),
      restorePoint_(std::move(restorePoint)),
      floatingWindow_(std::move(floatingWindow)),
      nativeWindowId_(std::move(nativeWindowId))
{
}

// The two ids are carried over unchanged. The edits arrive by value, so moving out of them below
// does not touch an object the caller kept.
PanelInstanceState PanelInstanceState::copyWith(Changes changes) const
{
    std::optional<DockRestorePoint> restorePoint;
    // The clear flag wins over a new value: with both given, the copy has no restore point. With
    // neither, the old one is copied. The floating window follows the same rule.
    if (!changes.clearRestorePoint)
        restorePoint = changes.restorePoint ? std::move(changes.restorePoint) : restorePoint_;
    std::optional<FloatingDockWindow> floatingWindow;
    if (!changes.clearFloatingWindow)
        floatingWindow = changes.floatingWindow ? std::move(changes.floatingWindow) : floatingWindow_;
    return PanelInstanceState(instanceId_, contentTypeId_, changes.lifecycle.value_or(lifecycle_),
                              changes.configuration ? std::move(*changes.configuration) : configuration_,
                              std::move(restorePoint), std::move(floatingWindow),
                              changes.clearNativeWindowId ? std::nullopt : nativeWindowId_);
}

JsonObject PanelInstanceState::toJson() const
{
    JsonObject object;
    // Seven is the most that can be appended: four fixed members and three optional ones.
    object.reserve(7);
    object.append(QStringLiteral("instanceId"), instanceId_);
    object.append(QStringLiteral("contentTypeId"), contentTypeId_);
    object.append(QStringLiteral("lifecycle"), panelLifecycleName(lifecycle_));
    object.append(QStringLiteral("configuration"), configuration_);
    if (restorePoint_)
        object.append(QStringLiteral("restorePoint"), restorePoint_->toJson());
    if (floatingWindow_)
        object.append(QStringLiteral("floatingWindow"), floatingWindow_->toJson());
    if (nativeWindowId_)
        object.append(QStringLiteral("nativeWindowId"), *nativeWindowId_);
    return object;
}

std::optional<PanelInstanceState> PanelInstanceState::fromJson(const JsonValue &value)
{
    if (!value.isObject())
        return std::nullopt;
    const JsonObject &object = value.asObject();
    auto instanceId = JsonFields::string(object.find(u"instanceId"));
    auto contentTypeId = JsonFields::string(object.find(u"contentTypeId"));
    const auto lifecycleName = JsonFields::string(object.find(u"lifecycle"));
    // A missing lifecycle is looked up as an empty name, which no table row has, so it is rejected
    // together with unknown names below.
    const std::optional<PanelLifecycle> lifecycle = panelLifecycleFromName(lifecycleName.value_or(QString()));
    // These checks come before the ids are moved out, so the dereferences in the return statement
    // have values.
    if (!instanceId || instanceId->isEmpty() || !contentTypeId || contentTypeId->isEmpty() || !lifecycle)
        return std::nullopt;
    const JsonValue *configuration = object.find(u"configuration");
    const JsonValue *restorePoint = object.find(u"restorePoint");
    const JsonValue *floatingWindow = object.find(u"floatingWindow");
    // A configuration that is absent or not an object becomes an empty one instead of failing the
    // read, so the panel itself survives.
    return PanelInstanceState(std::move(*instanceId), std::move(*contentTypeId), *lifecycle,
                              configuration && configuration->isObject() ? configuration->asObject() : JsonObject(),
                              restorePoint ? DockRestorePoint::fromJson(*restorePoint) : std::nullopt,
                              floatingWindow ? FloatingDockWindow::fromJson(*floatingWindow) : std::nullopt,
                              JsonFields::string(object.find(u"nativeWindowId")));
}

} // namespace tavrin
