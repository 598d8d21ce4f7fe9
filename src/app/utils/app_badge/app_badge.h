#pragma once

#include <QtGlobal>

namespace tavrin {

// The number on the application's icon in the dock or task bar, and the
// notifications the application has shown in the system tray. Qt has no
// such service, so each platform gets its own; where there is none, nothing
// is registered and the counts set no badge. UI thread only; no operation
// waits for the desktop.
class AppBadge {
public:
    virtual ~AppBadge() = default;

    // Whether the desktop can show the number now.
    virtual bool isSupported() const = 0;
    // Shows the number on the icon; 0 hides it.
    virtual void setCount(qint64 count) = 0;
    // Removes the notifications the application has shown in the tray.
    virtual void clearShownNotifications() = 0;
};

} // namespace tavrin
