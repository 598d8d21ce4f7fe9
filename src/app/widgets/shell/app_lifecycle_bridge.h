#pragma once

#include "app/dataSdk/ws/app_lifecycle_observer.h"

#include <QObject>


namespace tavrin {

// Reports the application's state as Qt sees it to the life-cycle
// observers: the window going to the background pauses, coming back
// resumes, the application quitting detaches. Qt reports a state only when
// it changes.
class AppLifecycleBridge : public QObject {
    Q_OBJECT

public:
    // Follows QGuiApplication's state changes and its aboutToQuit.
    explicit AppLifecycleBridge(QObject *parent = nullptr);

    // The life-cycle state of a Qt application state.
    static AppLifecycleState stateOf(Qt::ApplicationState state);

    // Reports one Qt state (what the signal does).
    void report(Qt::ApplicationState state);
};

} // namespace tavrin
