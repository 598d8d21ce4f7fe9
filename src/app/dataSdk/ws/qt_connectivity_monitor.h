#pragma once

#include "app/dataSdk/ws/connectivity_monitor.h"
#include "app/utils/reactive/listener_list.h"

#include <QObject>

#include <functional>

namespace tavrin {

// The connectivity monitor over Qt's network information backend. Where
// the platform has no backend, the network counts as present (kind other)
// and no change is ever reported.
class QtConnectivityMonitor final : public QObject, public ConnectivityMonitor {
    Q_OBJECT

public:
    QtConnectivityMonitor();
    ~QtConnectivityMonitor() override;

    QCoro::Task<ConnectivityList> checkConnectivity() override;
    Subscription subscribeConnectivity(std::function<void(const ConnectivityList &)> listener) override;

private:
    ConnectivityList current() const;
    void report();

    ListenerList<ConnectivityList> listeners_;
    ConnectivityList lastReported_;
};

} // namespace tavrin
