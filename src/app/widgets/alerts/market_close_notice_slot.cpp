/*
 * Creates and removes the notice widget on demand: `notice_` is non-null exactly while one is
 * shown, and `dismissed_`, once set, is never reset.
 */
#include "app/widgets/alerts/market_close_notice_slot.h"

#include "app/widgets/alerts/market_close_alert_widget.h"

#include <QBoxLayout>

namespace tavrin {

void MarketCloseNoticeSlot::sync(bool wanted, QBoxLayout &column, const std::function<QString()> &text)
{
    const bool shown = wanted && !dismissed_;
    if (shown == (notice_ != nullptr))
        return;
    if (!shown) {
        remove();
        return;
    }
    notice_ = new MarketCloseAlertWidget(text(), [this] {
        dismissed_ = true;
        remove();
    }, column.parentWidget());
    column.insertWidget(0, notice_);
}

void MarketCloseNoticeSlot::retext(QBoxLayout &column, const std::function<QString()> &text)
{
    if (!notice_)
        return;
    // remove() nulls `notice_`, so sync() finds nothing shown and builds a new widget with the new
    // text.
    remove();
    sync(true, column, text);
}

void MarketCloseNoticeSlot::remove()
{
    // The close control that asked for this is still on the stack.
    notice_->hide();
    notice_->deleteLater();
    notice_ = nullptr;
}

} // namespace tavrin
