#pragma once

#include "app/modules/market/list/detail/controllers/detail_page_routes.h"
#include "app/services/wallet/account_gate_opener.h"

#include <QString>
#include <QVariant>

#include <functional>
#include <memory>

namespace tavrin {

// The trade module's named routes.
struct TradeRoutes {
    // The favourites of every offered market.
    static QString focusList() { return QStringLiteral("/focus-list"); }
    // The account's closed trades.
    static QString tradeHistory() { return QStringLiteral("/trade-history"); }
    // The trade page as a page of its own; the argument tells the trade
    // tab (true) from the wallet page (false).
    static QString tradePage() { return QStringLiteral("/trade"); }

    // Pushes the route over the current page; nothing without navigation.
    static void push(const QString &route, const QVariant &arguments = {});
};

// The market detail page's favourites and search actions: the favourites
// page is the trade module's; the search page is offered only while one is
// registered (the opener tells at each call).
class TradeDetailPageRoutes final : public DetailPageRoutes {
public:
    // Opens the search page with its focus flag; false when there is none.
    using SearchOpener = std::function<bool(bool autofocus)>;
    using SearchOffered = std::function<bool()>;

    TradeDetailPageRoutes(SearchOffered offered, SearchOpener open);

    void openFocusListPage() override;
    void openSearchPage(bool flag) override;
    bool offersSearchPage() const override;

private:
    SearchOffered offered_;
    SearchOpener open_;
};

// The account-opening dialogs' pages: the trade page is this module's
// route; the binding card and the account-opening web page stay with the
// opener it wraps until their screens come.
class TradeAccountGateOpener final : public AccountGateOpener {
public:
    explicit TradeAccountGateOpener(std::shared_ptr<AccountGateOpener> others);

    void openBindingCard() override;
    QCoro::Task<void> openWebPage(QString url) override;
    void openTradePage(bool trade) override;

private:
    std::shared_ptr<AccountGateOpener> others_;
};

} // namespace tavrin
