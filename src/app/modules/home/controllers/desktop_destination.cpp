/*
 * Holds the fixed navigation entries of the standard shell and of the compact face. Every entry
 * goes through one helper that turns the UTF-8 literals into strings, and a new list is built on
 * each call. The order in each list is the order on screen.
 */
#include "app/modules/home/controllers/desktop_destination.h"

namespace tavrin {

namespace {

// The label is passed on as a key and not translated here. Entries that name no badge source get
// none.
DesktopDestination destination(const char *label, Icon icon, const char *eyebrow, const char *description,
                               DesktopBadgeSource badge = DesktopBadgeSource::none)
{
    return {QString::fromUtf8(label), icon, QString::fromUtf8(eyebrow), QString::fromUtf8(description), badge};
}

} // namespace

QList<DesktopDestination> standardShellDestinations(bool brokerSupport)
{
    QList<DesktopDestination> list{
        destination("Market", Icon::lineChart, "Quotes", "Watchlists, market depth and discovery."),
        destination("Trade", Icon::swap, "Execution", "Orders, positions and portfolio flow.",
                    DesktopBadgeSource::tradeOrders),
        destination("Copy Trade", Icon::paperPlane, "Pilots",
                    "Copy leading pilots, compare categories and inspect performance boards."),
        destination("Community", Icon::community, "Pulse", "Headlines, reports and market briefings."),
        destination("Chat", Icon::chat, "Messages", "Direct messages, groups and recent conversations.",
                    DesktopBadgeSource::chatEntries),
        destination("noticeCenter_title", Icon::bell, "Inbox", "System, trade and community notifications.",
                    DesktopBadgeSource::notificationCenter),
        destination("My", Icon::person, "Account", "Wallet, profile and system preferences."),
    };
    // The support entry goes last, so the seven entries before it keep their positions whether or
    // not it is present.
    if (brokerSupport)
        list << destination("SupportAgent", Icon::headset, "Broker", "Tickets, live chat and quick help.");
    return list;
}

DesktopDestination signOutDestination()
{
    return destination("Logout", Icon::signOut, "Session", "Sign out from this device.");
}

QList<DesktopDestination> compactDestinations()
{
    // The eyebrow and description are left empty here. Unlike in the standard shell, "My" carries
    // a badge, fed by the notices.
    return {
        destination("Market", Icon::lineChart, "", ""),
        destination("Community", Icon::community, "", ""),
        destination("Trade", Icon::swap, "", ""),
        destination("My", Icon::person, "", "", DesktopBadgeSource::notices),
    };
}

} // namespace tavrin
