/*
 * Builds both layouts up front and switches between them by visibility. An event filter on the
 * enclosing window reports its resizes to applyLayout(); when the notice is itself the window,
 * resizeEvent() does that instead.
 */
#include "app/widgets/alerts/market_close_alert_widget.h"

#include "app/utils/desktop/desktop_layout_context.h"
#include "app/widgets/alerts/adapted_length.h"
#include "app/widgets/alerts/market_close_banner.h"
#include "app/widgets/alerts/market_close_card.h"

#include <QEvent>
#include <QVBoxLayout>

namespace tavrin {

// The card takes copies before the banner moves the arguments away. Members initialise in
// declaration order, so card_ has to stay declared before banner_.
MarketCloseAlertWidget::MarketCloseAlertWidget(QString notice, std::function<void()> onClose, QWidget *parent)
    : QWidget(parent), card_(new MarketCloseCard(notice, onClose, this)),
      banner_(new MarketCloseBanner(std::move(notice), std::move(onClose), this))
{
    auto *column = new QVBoxLayout(this);
    column->setSpacing(0);
    column->addWidget(card_);
    column->addWidget(banner_);
    applyLayout();
}

void MarketCloseAlertWidget::applyLayout()
{
    showsBanner_ = DesktopLayoutContext::isDesktopFrame(window()->width());
    // Only the layout shown takes part in the size.
    card_->setVisible(!showsBanner_);
    banner_->setVisible(showsBanner_);
    // The banner keeps a plain gap of 4, while the card's is adapted to the screen.
    const int gap = showsBanner_ ? 4 : AdaptedLength::height(4);
    layout()->setContentsMargins(0, gap, 0, gap);
}

void MarketCloseAlertWidget::watchWindow()
{
    QWidget *current = window();
    if (current == watchedWindow_)
        return;
    // The pointer is null if the old window has been destroyed.
    if (watchedWindow_)
        watchedWindow_->removeEventFilter(this);
    watchedWindow_ = current;
    // A notice that is its own window follows its own resizes instead.
    if (current != this)
        current->installEventFilter(this);
}

void MarketCloseAlertWidget::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Reparenting can change the window, so it is looked up again at each show, before the layout
    // is chosen.
    watchWindow();
    applyLayout();
}

void MarketCloseAlertWidget::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (isWindow())
        applyLayout();
}

bool MarketCloseAlertWidget::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == watchedWindow_ && event->type() == QEvent::Resize)
        applyLayout();
    // The resize is only observed; the window still receives it.
    return QWidget::eventFilter(watched, event);
}

} // namespace tavrin
