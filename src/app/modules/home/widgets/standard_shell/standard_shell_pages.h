#pragma once

#include "app/dataSdk/enums/market_type.h"
#include "app/modules/home/widgets/standard_shell/controllers/standard_shell_feeds.h"

#include <QString>

#include <functional>

class QWidget;

namespace tavrin {

// What the calendar rail hands the stock workspace's calendar card.
struct CalendarCardInput {
    std::optional<CalendarSummary> financial;
    std::optional<CalendarSummary> economic;
    // Set while either summary is absent.
    bool loading = true;
    std::function<void()> onFinancialTap;
    std::function<void()> onEconomicTap;
};

// What the personal centre's hero card shows in the My header.
struct AccountHeroInput {
    QString avatar;
    QString name;
    QString title;
    QString titleIcon;
    bool verified = false;
    QString followCount;
    QString fansCount;
    QString articleCount;
    std::function<void()> onShare;
    std::function<void()> onCopyLink;
    std::function<void()> onIdentity;
    // Empty without a stored user id: the counts are not tappable.
    std::function<void()> onFollow;
    std::function<void()> onFans;
};

// The pages and views of other modules that the standard shell shows or
// opens, each empty until its module fills it (registered in the container
// for the whole process). An empty page is an empty box; an empty opener
// does nothing. Openers push their page over the home page.
struct StandardShellPages {
    using Opener = std::function<void(QWidget *context)>;

    // Quote pages: a market's plain quote list, the stock workspace; the
    // flag asks the page for its own market-closed banner.
    std::function<QWidget *(MarketType type, bool showInlineCloseNotice, QWidget *parent)> marketListPage;
    std::function<QWidget *(bool showInlineCloseNotice, QWidget *parent)> stockPage;
    // The calendar summary card in its compact form, without its own title.
    std::function<QWidget *(const CalendarCardInput &input, QWidget *parent)> informationCard;
    // The account hero card.
    std::function<QWidget *(const AccountHeroInput &input, QWidget *parent)> accountHeroCard;

    Opener openFocusList;
    Opener openSearch;
    Opener openAddFriend;
    Opener openContacts;
    Opener openPilotHome;
    Opener openHistory;
    Opener openPilotFollowedList;
    Opener openPilotSearch;
    Opener openPilotSettings;
    Opener openApplyPilot;
    std::function<void(QWidget *context, const MarketListRow &row, MarketType type)> openMarketDetail;
    std::function<void(QWidget *context, const ChatListRow &row)> openChat;
    // Financial (true) or economic (false) calendar.
    std::function<void(QWidget *context, bool financial)> openCalendar;
    // The follow list (fans false) or the fans list of the user.
    std::function<void(QWidget *context, const QString &userId, bool fans)> openFollowAndFans;
};

// Runs the opener when it is set.
void openShellPage(const StandardShellPages::Opener &opener, QWidget *context);

} // namespace tavrin
