/*
 * Paints up to two hidden cards as transformed pictures. The host passes the cards and t through
 * setCards(), which requests a repaint; paintEvent() asks RewardRoll for each card's frame and
 * drawCard() applies it at the card's resting place. An event filter on the window keeps the layer
 * as large as the window.
 */
#include "app/widgets/reward/reward_notification_overlay.h"

#include "app/utils/screen/screen_adapter.h"
#include "app/widgets/reward/reward_notification_widget.h"

#include <QEvent>
#include <QPainter>

namespace tavrin {

RewardNotificationOverlay::RewardNotificationOverlay(QWidget *window, QMargins insets)
    : QWidget(window), insets_(insets)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
    if (window) {
        setGeometry(window->rect());
        window->installEventFilter(this);
    }
    show();
    raise();
}

void RewardNotificationOverlay::setCards(RewardNotificationWidget *previous, RewardNotificationWidget *current,
                                         double t)
{
    previous_ = previous;
    current_ = current;
    t_ = t;
    // Raised on each call, so that siblings raised since the last one do not cover the cards.
    raise();
    update();
}

QRect RewardNotificationOverlay::boxRect() const
{
    const QRect area = rect().marginsRemoved(insets_);
    const int top = area.top() + qRound(ScreenAdapter::instance().scaledHeight(topOffset));
    // A window 1000 wide without insets puts the left edge at (1000 - 198) / 2 = 401.
    return QRect(area.left() + (area.width() - boxSize.width()) / 2, top, boxSize.width(), boxSize.height());
}

QRect RewardNotificationOverlay::cardRect(const RewardNotificationWidget &card) const
{
    QRect place(QPoint(), card.size());
    place.moveCenter(boxRect().center());
    return place;
}

bool RewardNotificationOverlay::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == parentWidget() && event->type() == QEvent::Resize) {
        setGeometry(parentWidget()->rect());
        raise();
    }
    // The resize is passed on, not consumed, because the window still has to handle it.
    return QWidget::eventFilter(watched, event);
}

void RewardNotificationOverlay::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const double shift = ScreenAdapter::instance().scaledHeight(rollShift);
    if (previous_)
        drawCard(painter, *previous_, RewardRoll::outgoing(t_, previous_->size(), shift));
    if (current_)
        drawCard(painter, *current_, RewardRoll::incoming(t_, current_->size(), shift));
}

void RewardNotificationOverlay::drawCard(QPainter &painter, RewardNotificationWidget &card,
                                         const RewardRoll::Frame &frame) const
{
    // The card is a hidden widget, so it is rendered into a pixmap here, with its current look.
    const QPixmap picture = card.grab();
    const QRect place = cardRect(card);
    painter.save();
    painter.setOpacity(frame.opacity);
    // The left factor applies first: the roll works in card coordinates, then the result moves to
    // the resting place. setTransform() replaces the painter's transform, and the save and restore
    // around it keep one card's opacity and transform from reaching the next.
    painter.setTransform(frame.transform * QTransform::fromTranslate(place.left(), place.top()));
    painter.drawPixmap(QPointF(), picture);
    painter.restore();
}

} // namespace tavrin
