#pragma once

#include "app/utils/reactive/subscription.h"
#include "app/widgets/alerts/market_close_notice_slot.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

class QScrollArea;
class QVBoxLayout;

namespace tavrin {

class PullToRefresh;
class IndexList;
class MarketListWithoutPageWidget;
class StockLogic;
class VisibilityWatcher;

// The stock workspace: the closed-market notice, the index strip, the
// calendar summary (outside a desktop window), the industry boards and the
// hot stock list, in one scrolling view with pull to refresh. Its indices
// are live while any of it is on screen.
class StockPage : public QWidget {
    Q_OBJECT
public:
    struct Options {
        bool showInlineCloseNotice = true;
        // Financial (true) or economic (false) calendar; nothing without one.
        std::function<void(QWidget *context, bool financial)> openCalendar;
    };

    explicit StockPage(Options options, QWidget *parent = nullptr);
    ~StockPage() override;

    StockLogic &logic() const noexcept { return *logic_; }
    IndexList *indexList() const noexcept { return indices_; }
    QScrollArea *scrollArea() const noexcept { return scroll_; }
    PullToRefresh *pullToRefresh() const noexcept { return pull_; }

protected:
    void changeEvent(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void rebuildCalendars();
    void rebuildIndustries();
    void syncNotice();

    Options options_;
    std::shared_ptr<StockLogic> logic_;
    QScrollArea *scroll_;
    QVBoxLayout *column_;
    MarketCloseNoticeSlot notice_;
    IndexList *indices_;
    QWidget *calendarSlot_;
    QWidget *calendar_ = nullptr;
    QWidget *industrySlot_;
    QWidget *industries_ = nullptr;
    MarketListWithoutPageWidget *stocks_;
    PullToRefresh *pull_;
    VisibilityWatcher *watcher_;
    bool desktop_ = false;
    // The window whose width picks the layout: a page that keeps its own
    // size while the window narrows still changes face.
    QPointer<QWidget> watchedWindow_;
    void syncFace();
    std::vector<Subscription> watches_;
};

} // namespace tavrin
