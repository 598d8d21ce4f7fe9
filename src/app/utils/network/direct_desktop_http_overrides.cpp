#include "app/utils/network/direct_desktop_http_overrides.h"

#include <QNetworkProxy>
#include <QNetworkProxyFactory>

namespace tavrin {

void DirectDesktopHttpOverrides::install()
{
    // Both network stacks ask the application proxy (or its factory) for
    // every connection: drop the system-configuration factory first, then
    // answer "no proxy" for every address.
    QNetworkProxyFactory::setUseSystemConfiguration(false);
    QNetworkProxy::setApplicationProxy(QNetworkProxy(QNetworkProxy::NoProxy));
}

} // namespace tavrin
