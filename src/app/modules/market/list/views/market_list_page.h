#pragma once

#include "app/dataSdk/enums/market_type.h"
#include "app/utils/reactive/subscription.h"

#include <QWidget>

namespace tavrin {

class MarketListWithoutPageWidget;
class ProgressRing;
class PullToRefresh;
class VisibilityWatcher;

// The scrolling quote list of one market, its tickers or its favourites:
// the next page loads when the list is scrolled to its end (or scrolled on
// past it), a pull from its top (even with few rows) reloads it from the
// first page, a spinner shows below the rows while a page loads, and the
// list's quotes are live while more than half of the page is on screen.
class MarketListPage : public QWidget {
    Q_OBJECT
public:
    struct Options {
        bool focusList = false;
        bool showInlineCloseNotice = true;
    };

    explicit MarketListPage(MarketType market, QWidget *parent = nullptr);
    MarketListPage(MarketType market, Options options, QWidget *parent = nullptr);
    ~MarketListPage() override;

    MarketListWithoutPageWidget *list() const noexcept { return list_; }
    PullToRefresh *pullToRefresh() const noexcept { return pull_; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void loadMore();

    MarketType market_;
    MarketListWithoutPageWidget *list_;
    ProgressRing *spinner_;
    PullToRefresh *pull_;
    VisibilityWatcher *watcher_;
    Subscription loadingWatch_;
};

} // namespace tavrin
