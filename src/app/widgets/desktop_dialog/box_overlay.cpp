/*
 * Shows a box over a painted barrier in a window and closes on Escape or a press outside the box.
 * The overlay is a child of the window; a DialogOverlayCore does the presenting and ending and is
 * given place() as the callback that positions the box.
 */
#include "app/widgets/desktop_dialog/box_overlay.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

#include <algorithm>

namespace tavrin {

BoxOverlay::BoxOverlay(QWidget *context, QWidget *box, Sizing sizing, Options options)
    : QWidget(DialogOverlayCore::windowOf(context)), box_(box), sizing_(std::move(sizing)), options_(std::move(options)),
      core_(new DialogOverlayCore(*this, context, [this] { place(); }))
{
    setFocusPolicy(Qt::StrongFocus);
    box_->setParent(this);
}

BoxOverlay::~BoxOverlay()
{
    // An overlay destroyed without end() completes its result here, with the same value end()
    // gives.
    RouteResult result = core_->result();
    result.complete(options_.endValue);
}

void BoxOverlay::present()
{
    core_->present();
    setFocus(Qt::PopupFocusReason);
}

void BoxOverlay::end()
{
    core_->end(options_.endValue);
}

void BoxOverlay::place()
{
    QSize shown = sizing_ ? sizing_(size()) : box_->sizeHint();
    // With an inset of 40 in an overlay 800 wide the box gets at most 720; an overlay narrower
    // than both insets gives 0, not a negative size.
    if (options_.inset)
        shown = shown.boundedTo(QSize(std::max(0, width() - 2 * *options_.inset), std::max(0, height() - 2 * *options_.inset)));
    // At the bottom the box spans the whole width, and the inset limits only its height.
    if (options_.atBottom) {
        const int tall = std::min(shown.height(), height());
        box_->setGeometry(QRect(0, height() - tall, width(), tall));
        return;
    }
    box_->setGeometry(QRect(QPoint((width() - shown.width()) / 2, (height() - shown.height()) / 2), shown));
}

void BoxOverlay::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        end();
        return;
    }
    QWidget::keyPressEvent(event);
}

void BoxOverlay::mousePressEvent(QMouseEvent *event)
{
    // Accepting the press keeps it from travelling on to the window below, also when it falls
    // inside the box.
    event->accept();
    if (!box_->geometry().contains(event->position().toPoint()))
        end();
}

void BoxOverlay::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    core_->paintBarrier(painter, event->region());
}

} // namespace tavrin
