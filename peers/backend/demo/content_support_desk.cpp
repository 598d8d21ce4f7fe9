/*
 * Builds the service desk's starting data, gives out new ids and finds tickets. The seeded ticket,
 * its two messages and its attachment refer to each other by id and share their times, so a change
 * to one has to be carried to the others. Lookups go through the list by id and hand back pointers
 * into it.
 */
#include "backend/demo/content_support_desk.h"

#include "backend/demo/demo_account.h"

#include <algorithm>

namespace tavrin {

namespace {

constexpr qint64 seedTime = 1796083200000; // 2026-12-01 00:00 UTC
constexpr qint64 hour = 60 * 60 * 1000;
constexpr qint64 day = 24 * hour;

} // namespace

ContentSupportDesk ContentSupportDesk::seeded()
{
    const QString ticketId = QStringLiteral("1200001");
    ContentTicket ticket{.id = ticketId,
                         .ticketNo = ticketNumber(ticketId),
                         .category = QStringLiteral("deposit"),
                         .priority = QStringLiteral("normal"),
                         .title = QStringLiteral("Deposit not credited"),
                         .content = QStringLiteral("My bank transfer of 5000 USD from Monday is not in my wallet yet."),
                         .relatedRefNo = QStringLiteral("DP20261203001"),
                         .status = 1,
                         .subStatus = QStringLiteral("WAITING_CUSTOMER_REPLY"),
                         .waitingOn = QStringLiteral("CUSTOMER"),
                         .createdAt = seedTime + 3 * day,
                         .updatedAt = seedTime + 3 * day + 4 * hour};
    // The first message repeats the ticket's own text and opening time, and the agent's reply
    // bears updatedAt, four hours later, so the ticket must be filled in before this list. The
    // digits of the client id are createdAt in microseconds: 1796342400000 and three more zeros.
    ticket.messages = {
        {QStringLiteral("1210001"), QStringLiteral("CUSTOMER"), DemoAccount::userId(), ticket.content,
         QStringLiteral("app_1796342400000000"), ticket.createdAt},
        {QStringLiteral("1210002"), QStringLiteral("AGENT"), QStringLiteral("100090"),
         QStringLiteral("We found your transfer; please send us the bank receipt so we can credit it."), QString(),
         ticket.updatedAt},
    };
    // The second field ties the file to the customer's message 1210001 above.
    ticket.attachments = {
        {QStringLiteral("1220001"), QStringLiteral("1210001"), QStringLiteral("transfer.png"),
         QStringLiteral("https://static.tavrin.test/ticket/1220001.png"), QStringLiteral("ticket/1220001.png"),
         QStringLiteral("image/png"), QStringLiteral("image"), 48213, ticket.createdAt},
    };
    ContentSupportDesk desk;
    desk.tickets = {ticket};
    return desk;
}

// The counter is read and then advanced, so a fresh desk gives "990001" first and "990002" next.
QString ContentSupportDesk::newId()
{
    return QString::number(nextId++);
}

// The pointer leads into the tickets list, so it holds only until tickets are added or removed; an
// unknown id gives null.
ContentTicket *ContentSupportDesk::ticket(const QString &id)
{
    const auto found = std::find_if(tickets.begin(), tickets.end(), [&](const ContentTicket &t) { return t.id == id; });
    return found == tickets.end() ? nullptr : &*found;
}

QString ContentSupportDesk::ticketNumber(const QString &id)
{
    return QStringLiteral("TK") + id;
}

} // namespace tavrin
