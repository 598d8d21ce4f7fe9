#include "app/utils/app_badge/launcher_entry_badge.h"

#include <QDBusMessage>
#include <QVariantMap>

namespace tavrin {

LauncherEntryBadge::LauncherEntryBadge(QDBusConnection bus) : bus_(std::move(bus)) {}

std::shared_ptr<LauncherEntryBadge> LauncherEntryBadge::onSessionBus()
{
    return std::make_shared<LauncherEntryBadge>(QDBusConnection::sessionBus());
}

QString LauncherEntryBadge::applicationUri()
{
    return QStringLiteral("application://") + desktopFileName;
}

bool LauncherEntryBadge::isSupported() const
{
    return bus_.isConnected();
}

void LauncherEntryBadge::setCount(qint64 count)
{
    QDBusMessage update = QDBusMessage::createSignal(objectPath, interfaceName, QStringLiteral("Update"));
    QVariantMap properties;
    properties.insert(QStringLiteral("count"), QVariant::fromValue<qint64>(count));
    properties.insert(QStringLiteral("count-visible"), count > 0);
    update << applicationUri() << properties;
    // Queued on the bus; nothing waits for a dock to read it.
    bus_.send(update);
}

void LauncherEntryBadge::clearShownNotifications()
{
    // The terminal shows no tray notifications of its own yet, so there is
    // nothing to remove.
}

} // namespace tavrin
