#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace tavrin {

// Whose toolbar the top bar shows.
enum class FullDesktopToolbarSource { none, notices, trade, market, quant, assets, community };

// The selection of the full-desktop workbench: the active destination and
// whether the notifications page covers it.
class FullDesktopHomeState {
public:
    static constexpr int notificationsPage = 6;

    // "trade", "market", "algo_trade", "assets", "news", "community", in
    // top-bar order; the index of an id is its page.
    static const QStringList &destinationIds();
    // The destination's label, a source text of the desktop catalogue.
    static QString destinationLabel(const QString &id);
    // The destination a command selects: its id after "app.", when that is
    // a destination.
    static std::optional<QString> destinationForCommand(const QString &commandId);

    const QString &activeDestination() const noexcept { return active_; }
    bool notificationsOpen() const noexcept { return notificationsOpen_; }
    // The page to show: the notifications page while open, else the
    // active destination's.
    int pageIndex() const;
    FullDesktopToolbarSource toolbarSource() const;

    // Activates the destination (an unknown id is ignored) and closes the
    // notifications.
    void selectDestination(const QString &id);
    void toggleNotifications() { notificationsOpen_ = !notificationsOpen_; }

private:
    QString active_ = QStringLiteral("trade");
    bool notificationsOpen_ = false;
};

} // namespace tavrin
