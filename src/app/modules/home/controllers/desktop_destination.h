#pragma once

#include "theme/icon.h"

#include <QList>
#include <QString>

namespace tavrin {

// Which counter a standard-shell rail entry shows as its badge.
enum class DesktopBadgeSource { none, tradeOrders, chatEntries, notificationCenter, notices };

// One destination of the standard desktop shell: its label is a
// translation key, its eyebrow and description short English lines.
struct DesktopDestination {
    QString label;
    Icon icon = Icon::lineChart;
    QString eyebrow;
    QString description;
    DesktopBadgeSource badge = DesktopBadgeSource::none;

    friend bool operator==(const DesktopDestination &, const DesktopDestination &) = default;
};

// The standard shell's destinations in rail order; the support desk joins
// them only while broker support is usable.
QList<DesktopDestination> standardShellDestinations(bool brokerSupport);

// The rail's sign-out entry (never selected, no badge).
DesktopDestination signOutDestination();

// The compact face's bottom bar, in page order.
QList<DesktopDestination> compactDestinations();

} // namespace tavrin
