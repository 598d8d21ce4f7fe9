/*
 * Keeps one alert widget in step with whether the market is open. sync() creates, replaces or
 * deletes it, and heightWithGap() and place() then measure and position it if there is one. alert_
 * is a QPointer, so it reads null after a delete here and also when the host takes the widget down
 * with it.
 */
#include "app/modules/market/list/detail/desktop/detail_closed_notice.h"

#include "app/services/page/page_service.h"
#include "app/widgets/alerts/market_close_alert_widget.h"

namespace tavrin {

bool detailMarketOpen(const PageService *pageService, MarketType market)
{
    return pageService && pageService->checkMarketIsOpen(market);
}

bool DetailClosedNotice::sync(QWidget *host, const PageService *pageService, MarketType market)
{
    const bool open = detailMarketOpen(pageService, market);
    // Without a service the text is empty and the market counts as closed, so a notice is still
    // made, with an empty text.
    const QString notice = open || !pageService ? QString() : pageService->getMarketIsOpenNotice(market);
    if (open) {
        delete alert_;
    } else if (!alert_ || notice != notice_) {
        delete alert_;
        alert_ = new MarketCloseAlertWidget(notice, {}, host);
        alert_->show();
    }
    notice_ = notice;
    return open;
}

double DetailClosedNotice::heightWithGap(double width) const
{
    if (!alert_)
        return 0;
    const int height = alert_->hasHeightForWidth() ? alert_->heightForWidth(int(width)) : alert_->sizeHint().height();
    return height + gap;
}

void DetailClosedNotice::place(const QRectF &box) const
{
    if (alert_)
        alert_->setGeometry(QRectF(box.left(), box.top(), box.width(), heightWithGap(box.width()) - gap).toRect());
}

} // namespace tavrin
