#include "app/dataSdk/ws/qt_connectivity_monitor.h"

#include <QNetworkInformation>

namespace tavrin {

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

QtConnectivityMonitor::QtConnectivityMonitor()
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

Subscription QtConnectivityMonitor::subscribeConnectivity(std::function<void(const ConnectivityList &)> listener)
{
    return listeners_.subscribe(std::move(listener));
}

void QtConnectivityMonitor::report()
{
    const ConnectivityList list = current();
    if (list == lastReported_)
        return;
    lastReported_ = list;
    listeners_.notify(list);
}

} // namespace tavrin
