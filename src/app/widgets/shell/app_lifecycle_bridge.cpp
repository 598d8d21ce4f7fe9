#include "app/widgets/shell/app_lifecycle_bridge.h"

#include <QGuiApplication>

namespace tavrin {

AppLifecycleBridge::AppLifecycleBridge(QObject *parent) : QObject(parent)
{
    connect(qGuiApp, &QGuiApplication::applicationStateChanged, this, &AppLifecycleBridge::report);
    connect(qGuiApp, &QCoreApplication::aboutToQuit, this,
            [] { AppLifecycle::notify(AppLifecycleState::detached); });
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
    AppLifecycle::notify(stateOf(state));
}

} // namespace tavrin
