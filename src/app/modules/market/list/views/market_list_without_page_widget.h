#pragma once

#include "app/data/model/market/market_list_item.h"
#include "app/dataSdk/enums/market_type.h"
#include "app/utils/reactive/subscription.h"
#include "app/widgets/alerts/market_close_notice_slot.h"

#include <QWidget>

#include <functional>
#include <memory>

class QVBoxLayout;

namespace tavrin {

class MarketCloseAlertWidget;
class MarketListLogic;
class QuoteListView;

// A market's quote rows with the closed-market notice above them, sharing
// the controller registered under the list's tag (made there when there is
// none). A row opens its market detail page.
class MarketListWithoutPageWidget : public QWidget {
    Q_OBJECT
public:
    struct Options {
        bool focusList = false;
        bool showInlineCloseNotice = true;
        // Grows with its rows inside a page that scrolls as a whole.
        bool embedded = false;
    };

    MarketListWithoutPageWidget(MarketType market, Options options, QWidget *parent = nullptr);
    ~MarketListWithoutPageWidget() override;

    MarketListLogic &logic() const noexcept { return *logic_; }
    QuoteListView *listView() const noexcept { return list_; }
    MarketCloseAlertWidget *notice() const noexcept { return notice_.notice(); }

    // Opens the market detail page of a row of the market.
    static void openDetail(const MarketListItem &item, MarketType market);

protected:
    void changeEvent(QEvent *event) override;

private:
    void syncNotice();
    QString noticeText() const;

    MarketType market_;
    Options options_;
    std::shared_ptr<MarketListLogic> logic_;
    QVBoxLayout *column_;
    QuoteListView *list_;
    MarketCloseNoticeSlot notice_;
    Subscription statusWatch_;
};

} // namespace tavrin
