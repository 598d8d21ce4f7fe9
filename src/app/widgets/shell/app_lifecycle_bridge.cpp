/*
 * Merges two sources, Qt's application state and the visibility of the top-level windows, into one
 * life-cycle state. Signals from either source update a member, applicationState_ or minimised_,
 * and then call publish, which works out the combined state and drops repeats by comparing it with
 * reported_. Quitting goes round publish and notifies directly.
 */
#include "app/widgets/shell/app_lifecycle_bridge.h"

#include <QEvent>
#include <QGuiApplication>
#include <QWindow>

namespace tavrin {

AppLifecycleBridge::AppLifecycleBridge(QObject *parent)
    : QObject(parent), applicationState_(QGuiApplication::applicationState())
{
    connect(qGuiApp, &QGuiApplication::applicationStateChanged, this, &AppLifecycleBridge::report);
    connect(qGuiApp, &QCoreApplication::aboutToQuit, this, [this] {
        reported_ = AppLifecycleState::detached;
        AppLifecycle::notify(AppLifecycleState::detached);
    });
    // Windows made later are met when their surface is made or they show.
    qGuiApp->installEventFilter(this);
    for (QWindow *window : QGuiApplication::topLevelWindows())
        watch(window);
    // The state at the start is nobody's news; changes from it are.
    reported_ = stateOf(applicationState_);
    windowsChanged();
}

AppLifecycleState AppLifecycleBridge::stateOf(Qt::ApplicationState state)
{
    switch (state) {
    case Qt::ApplicationActive: return AppLifecycleState::resumed;
    case Qt::ApplicationInactive: return AppLifecycleState::inactive;
    case Qt::ApplicationHidden: return AppLifecycleState::hidden;
    case Qt::ApplicationSuspended: return AppLifecycleState::paused;
    }
    return AppLifecycleState::inactive;
}

void AppLifecycleBridge::report(Qt::ApplicationState state)
{
    applicationState_ = state;
    publish();
}

bool AppLifecycleBridge::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    // The filter sits on the application and so sees the events of widgets too; isWindowType() is
    // true for a QWindow alone, which makes the cast below valid.
    if ((type == QEvent::PlatformSurface || type == QEvent::Show) && watched->isWindowType())
        watch(static_cast<QWindow *>(watched));
    return QObject::eventFilter(watched, event);
}

void AppLifecycleBridge::watch(QWindow *window)
{
    // Once per window: a unique connection.
    connect(window, &QWindow::visibilityChanged, this, &AppLifecycleBridge::windowsChanged, Qt::UniqueConnection);
}

void AppLifecycleBridge::windowsChanged()
{
    bool anyShown = false;
    bool anyMinimised = false;
    for (const QWindow *window : QGuiApplication::topLevelWindows()) {
        // Menus and tips close with the window that opened them.
        if (window->type() == Qt::Popup || window->type() == Qt::ToolTip)
            continue;
        switch (window->visibility()) {
        case QWindow::Hidden: break;
        case QWindow::Minimized: anyMinimised = true; break;
        default: anyShown = true; break;
        }
    }
    // One minimised and one hidden window count as minimised; one minimised beside one normal
    // window do not. With every window merely hidden both flags are false, and Qt's own state
    // decides.
    minimised_ = anyMinimised && !anyShown;
    publish();
}

void AppLifecycleBridge::publish()
{
    const bool inFront = applicationState_ == Qt::ApplicationActive || applicationState_ == Qt::ApplicationInactive;
    // Minimising overrides just the active and inactive states; a hidden or suspended state from
    // Qt passes through unchanged.
    const AppLifecycleState state = minimised_ && inFront ? AppLifecycleState::hidden : stateOf(applicationState_);
    if (reported_ == state)
        return;
    reported_ = state;
    AppLifecycle::notify(state);
}

} // namespace tavrin
