#pragma once

#include "app/modules/home/workbench/layout/dock_restore_point.h"
#include "app/modules/home/workbench/layout/floating_dock_window.h"
#include "app/modules/home/workbench/workspace/panel_lifecycle.h"
#include "app/utils/json/json_value.h"

#include <QString>

#include <optional>

namespace tavrin {

// One panel instance at one moment. Immutable; the configuration is the
// state's own copy, so later changes to the map it was made from do not
// reach it.
class PanelInstanceState {
public:
    PanelInstanceState(QString instanceId, QString contentTypeId, PanelLifecycle lifecycle, JsonObject configuration,
                       std::optional<DockRestorePoint> restorePoint = std::nullopt,
                       std::optional<FloatingDockWindow> floatingWindow = std::nullopt,
                       std::optional<QString> nativeWindowId = std::nullopt);

    const QString &instanceId() const noexcept { return instanceId_; }
    const QString &contentTypeId() const noexcept { return contentTypeId_; }
    PanelLifecycle lifecycle() const noexcept { return lifecycle_; }
    // Per-instance settings of the panel's content.
    const JsonObject &configuration() const noexcept { return configuration_; }
    const std::optional<DockRestorePoint> &restorePoint() const noexcept { return restorePoint_; }
    const std::optional<FloatingDockWindow> &floatingWindow() const noexcept { return floatingWindow_; }
    const std::optional<QString> &nativeWindowId() const noexcept { return nativeWindowId_; }

    // What copyWith changes; members left empty keep the old values. A copy
    // can drop the native window id but never set a new one.
    struct Changes {
        std::optional<PanelLifecycle> lifecycle = std::nullopt;
        std::optional<JsonObject> configuration = std::nullopt;
        std::optional<DockRestorePoint> restorePoint = std::nullopt;
        std::optional<FloatingDockWindow> floatingWindow = std::nullopt;
        bool clearRestorePoint = false;
        bool clearFloatingWindow = false;
        bool clearNativeWindowId = false;
    };
    PanelInstanceState copyWith(Changes changes) const;

    // The stored panel instance object; the optional members only when set.
    JsonObject toJson() const;
    // None unless the ids are non-empty strings and "lifecycle" names a
    // lifecycle; a malformed restore point or floating window is dropped.
    static std::optional<PanelInstanceState> fromJson(const JsonValue &value);

private:
    QString instanceId_;
    QString contentTypeId_;
    PanelLifecycle lifecycle_;
    JsonObject configuration_;
    std::optional<DockRestorePoint> restorePoint_;
    std::optional<FloatingDockWindow> floatingWindow_;
    std::optional<QString> nativeWindowId_;
};

} // namespace tavrin
