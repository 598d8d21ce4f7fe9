#pragma once

#include "app/dataSdk/ws/app_lifecycle_observer.h"

#include <QObject>

#include <optional>

class QWindow;

namespace tavrin {

// Reports the application's state as Qt sees it to the life-cycle
// observers: the window going to the background pauses, coming back
// resumes, the application quitting detaches. A desktop reports a
// minimised window only as a loss of focus (inactive) or not at all, so
// the bridge also follows the top-level windows itself: while every shown
// one is minimised the application counts as hidden. Each state is
// reported once, when it changes.
class AppLifecycleBridge : public QObject {
    Q_OBJECT

public:
    // Follows QGuiApplication's state changes, its windows and its
    // aboutToQuit.
    explicit AppLifecycleBridge(QObject *parent = nullptr);

    // The life-cycle state of a Qt application state.
    static AppLifecycleState stateOf(Qt::ApplicationState state);

    // Reports one Qt state (what the signal does).
    void report(Qt::ApplicationState state);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void watch(QWindow *window);
    void windowsChanged();
    void publish();

    Qt::ApplicationState applicationState_;
    bool minimised_ = false;
    std::optional<AppLifecycleState> reported_;
};

} // namespace tavrin
