#pragma once

#include "app/utils/reactive/subscription.h"

#include <QList>

#include <QCoroTask>

#include <functional>

namespace tavrin {

// The kinds of link the platform reports; none means no network.
enum class ConnectivityKind { none, wifi, mobile, ethernet, bluetooth, vpn, other };

using ConnectivityList = QList<ConnectivityKind>;

// The platform's view of the network. The realtime connection reads it at
// start and reconnects at once when a network comes back.
class ConnectivityMonitor {
public:
    virtual ~ConnectivityMonitor() = default;

    // The current report.
    virtual QCoro::Task<ConnectivityList> checkConnectivity() = 0;
    // Reports each later list, only when it differs from the previous one.
    [[nodiscard]] virtual Subscription subscribeConnectivity(std::function<void(const ConnectivityList &)> listener) = 0;
};

} // namespace tavrin
