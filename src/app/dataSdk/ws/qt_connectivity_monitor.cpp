#include "app/dataSdk/ws/qt_connectivity_monitor.h"

#include <QNetworkInformation>

namespace tavrin {

struct QtConnectivityMonitor::Listeners {
    std::map<unsigned long long, std::function<void(const ConnectivityList &)>> byId;
    unsigned long long nextId = 0;
};

namespace {

QNetworkInformation *information()
{
    if (!QNetworkInformation::instance())
        QNetworkInformation::loadDefaultBackend();
    return QNetworkInformation::instance();
}

ConnectivityKind kindOf(QNetworkInformation::TransportMedium medium)
{
    switch (medium) {
    case QNetworkInformation::TransportMedium::Ethernet: return ConnectivityKind::ethernet;
    case QNetworkInformation::TransportMedium::WiFi: return ConnectivityKind::wifi;
    case QNetworkInformation::TransportMedium::Cellular: return ConnectivityKind::mobile;
    case QNetworkInformation::TransportMedium::Bluetooth: return ConnectivityKind::bluetooth;
    default: return ConnectivityKind::other;
    }
}

} // namespace

QtConnectivityMonitor::QtConnectivityMonitor() : listeners_(std::make_shared<Listeners>())
{
    lastReported_ = current();
    if (QNetworkInformation *info = information()) {
        connect(info, &QNetworkInformation::reachabilityChanged, this, &QtConnectivityMonitor::report);
        connect(info, &QNetworkInformation::transportMediumChanged, this, &QtConnectivityMonitor::report);
    }
}

QtConnectivityMonitor::~QtConnectivityMonitor() = default;

ConnectivityList QtConnectivityMonitor::current() const
{
    const QNetworkInformation *info = QNetworkInformation::instance();
    if (!info)
        return {ConnectivityKind::other};
    if (info->reachability() == QNetworkInformation::Reachability::Disconnected)
        return {ConnectivityKind::none};
    return {kindOf(info->transportMedium())};
}

QCoro::Task<ConnectivityList> QtConnectivityMonitor::checkConnectivity()
{
    co_return current();
}

Subscription QtConnectivityMonitor::onConnectivityChanged(std::function<void(const ConnectivityList &)> listener)
{
    const auto id = listeners_->nextId++;
    listeners_->byId.emplace(id, std::move(listener));
    std::weak_ptr<Listeners> weak = listeners_;
    return Subscription([weak, id] {
        if (const auto listeners = weak.lock())
            listeners->byId.erase(id);
    });
}

void QtConnectivityMonitor::report()
{
    const ConnectivityList list = current();
    if (list == lastReported_)
        return;
    lastReported_ = list;
    const auto snapshot = listeners_->byId;
    for (const auto &[id, listener] : snapshot)
        listener(list);
}

} // namespace tavrin
