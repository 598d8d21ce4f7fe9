#pragma once

#include <QHash>
#include <QString>

#include <optional>

namespace tavrin {

// The one-time WebSocket tickets the back end has issued, by the user they
// belong to. The ticket endpoint issues them; the WebSocket peer spends
// one per connection. One book for the process (UI thread only).
class WsTicketBook {
public:
    static WsTicketBook &shared();

    // A fresh random ticket for username.
    QString issue(const QString &username);
    // The user of the ticket, which is spent by the call; nothing when it
    // was not issued or is spent.
    std::optional<QString> redeem(const QString &ticket);

private:
    QHash<QString, QString> userByTicket_;
};

} // namespace tavrin
