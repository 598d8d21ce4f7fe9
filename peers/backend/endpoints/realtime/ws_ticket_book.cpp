/*
 * Keeps tickets in a hash from ticket to user name: issue() adds an entry and redeem() removes it,
 * which is what makes a ticket work only once.
 */
#include "backend/endpoints/realtime/ws_ticket_book.h"

#include "backend/demo/issued_tokens.h"

namespace tavrin {

WsTicketBook &WsTicketBook::shared()
{
    static WsTicketBook book;
    return book;
}

QString WsTicketBook::issue(const QString &username)
{
    const QString ticket = IssuedTokens::randomToken();
    userByTicket_.insert(ticket, username);
    return ticket;
}

std::optional<QString> WsTicketBook::redeem(const QString &ticket)
{
    const auto found = userByTicket_.constFind(ticket);
    if (found == userByTicket_.constEnd())
        return std::nullopt;
    // Copied before erase(), which invalidates the iterator.
    QString user = found.value();
    userByTicket_.erase(found);
    return user;
}

} // namespace tavrin
