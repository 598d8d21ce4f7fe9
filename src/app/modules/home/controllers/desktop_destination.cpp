#include "app/modules/home/controllers/desktop_destination.h"

namespace tavrin {

namespace {

DesktopDestination destination(const char *label, HomeIconRole icon, const char *eyebrow, const char *description,
                               DesktopBadgeSource badge = DesktopBadgeSource::none)
{
    return {QString::fromUtf8(label), icon, QString::fromUtf8(eyebrow), QString::fromUtf8(description), badge};
}

} // namespace

QList<DesktopDestination> standardShellDestinations(bool brokerSupport)
{
    QList<DesktopDestination> list{
        destination("Market", HomeIconRole::market, "Quotes", "Watchlists, market depth and discovery."),
        destination("Trade", HomeIconRole::trade, "Execution", "Orders, positions and portfolio flow.",
                    DesktopBadgeSource::tradeOrders),
        destination("Copy Trade", HomeIconRole::pilots, "Pilots",
                    "Copy leading pilots, compare categories and inspect performance boards."),
        destination("Community", HomeIconRole::community, "Pulse", "Headlines, reports and market briefings."),
        destination("Chat", HomeIconRole::chat, "Messages", "Direct messages, groups and recent conversations.",
                    DesktopBadgeSource::chatEntries),
        destination("noticeCenter_title", HomeIconRole::notices, "Inbox", "System, trade and community notifications.",
                    DesktopBadgeSource::notificationCenter),
        destination("My", HomeIconRole::person, "Account", "Wallet, profile and system preferences."),
    };
    if (brokerSupport)
        list << destination("SupportAgent", HomeIconRole::support, "Broker", "Tickets, live chat and quick help.");
    return list;
}

DesktopDestination signOutDestination()
{
    return destination("Logout", HomeIconRole::signOut, "Session", "Sign out from this device.");
}

QList<DesktopDestination> compactDestinations()
{
    return {
        destination("Market", HomeIconRole::market, "", ""),
        destination("Community", HomeIconRole::community, "", ""),
        destination("Trade", HomeIconRole::trade, "", ""),
        destination("My", HomeIconRole::person, "", "", DesktopBadgeSource::notices),
    };
}

} // namespace tavrin
