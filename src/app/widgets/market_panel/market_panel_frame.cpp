/*
 * Hosts a panel's content and decides when its view is refreshed. State changes go through
 * requestRefresh() and its helper, while a followed style or language change refreshes straight
 * away.
 */
#include "app/widgets/market_panel/market_panel_frame.h"

#include "app/widgets/containers/refresh_when_shown.h"

#include <QEvent>
#include <QVBoxLayout>

namespace tavrin {

MarketPanelFrame::MarketPanelFrame(unsigned follows, QWidget *parent)
    : QWidget(parent), follows_(follows)
{
}

// To be called once per frame, as a widget accepts only one layout.
void MarketPanelFrame::setFramed(QWidget *framed)
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(framed);
}

void MarketPanelFrame::requestRefresh()
{
    // Made at the first request: a panel that refreshes itself directly
    // filters none of its events.
    if (!shownRefresh_)
        shownRefresh_ = new RefreshWhenShown(*this, [this] { refresh(); });
    shownRefresh_->request();
}

void MarketPanelFrame::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    unsigned change = 0;
    if (event->type() == QEvent::StyleChange)
        change = followsScheme;
    else if (event->type() == QEvent::LanguageChange)
        change = followsLanguage;
    // Other events leave change at 0, which matches no bit. A panel following only the language
    // has 2 & 1 = 0 on a style change and stays as it is.
    if (!following_ || !(follows_ & change))
        return;
    if (change == followsScheme)
        restyle();
    refresh();
}

} // namespace tavrin
