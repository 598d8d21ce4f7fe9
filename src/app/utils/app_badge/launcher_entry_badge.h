#pragma once

#include "app/utils/app_badge/app_badge.h"

#include <QDBusConnection>
#include <QString>

#include <memory>

namespace tavrin {

// The badge of Linux desktops: docks and task bars read the launcher-entry
// signal ("Update" of "com.canonical.Unity.LauncherEntry") on the session
// bus, which names the application by its desktop file and carries the
// number and whether to show it. Supported while the bus is connected.
class LauncherEntryBadge final : public AppBadge {
public:
    // The desktop file the terminal ships (assets/linux), which the
    // signal's application address names.
    static inline const QString desktopFileName = QStringLiteral("tavrin-trader.desktop");
    static inline const QString objectPath = QStringLiteral("/com/tavrin/Trader/LauncherEntry");
    static inline const QString interfaceName = QStringLiteral("com.canonical.Unity.LauncherEntry");

    explicit LauncherEntryBadge(QDBusConnection bus);
    // Over the session bus of the desktop (connected on first use of the
    // process's session bus).
    static std::shared_ptr<LauncherEntryBadge> onSessionBus();

    // "application://tavrin-trader.desktop".
    static QString applicationUri();

    bool isSupported() const override;
    void setCount(qint64 count) override;
    void clearShownNotifications() override;

private:
    QDBusConnection bus_;
};

} // namespace tavrin
