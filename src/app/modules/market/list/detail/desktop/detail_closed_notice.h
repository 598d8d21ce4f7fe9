#pragma once

#include "app/dataSdk/enums/market_type.h"
#include "app/widgets/alerts/market_close_alert_widget.h"

#include <QPointer>
#include <QRectF>
#include <QString>

class QWidget;

namespace tavrin {

class PageService;

// Whether the page service counts the market open; closed without one.
bool detailMarketOpen(const PageService *pageService, MarketType market);

// The closed-market notice a panel carries while its market is closed: made
// when the market closes or its notice text changes, gone when it opens.
class DetailClosedNotice {
public:
    static constexpr double gap = 12;

    // Answers whether the market is open.
    bool sync(QWidget *host, const PageService *pageService, MarketType market);
    bool isShown() const { return alert_ != nullptr; }
    MarketCloseAlertWidget *widget() const { return alert_; }
    // The notice's height at a width plus the gap after it; 0 when none.
    double heightWithGap(double width) const;
    // Puts the notice at the top of the box.
    void place(const QRectF &box) const;

private:
    QPointer<MarketCloseAlertWidget> alert_;
    QString notice_;
};

} // namespace tavrin
