#include "app/modules/home/widgets/dialogs/account_dialog_overlay.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

namespace tavrin {

AccountDialogOverlay::AccountDialogOverlay(QWidget *context, QWidget *box, std::function<QSize(QSize)> boxSize)
    : QWidget(DialogOverlayCore::windowOf(context)), box_(box), boxSize_(std::move(boxSize)),
      core_(new DialogOverlayCore(*this, DialogOverlayCore::windowOf(context), [this] { place(); }))
{
    setObjectName(QStringLiteral("accountDialogOverlay"));
    setFocusPolicy(Qt::StrongFocus);
    box_->setParent(this);
}

AccountDialogOverlay::~AccountDialogOverlay()
{
    RouteResult result = core_->result();
    result.complete(QVariant(false));
}

AccountDialogOverlay *AccountDialogOverlay::topOf(const QWidget *window)
{
    return DialogOverlayCore::topOf<AccountDialogOverlay>(window);
}

void AccountDialogOverlay::present()
{
    core_->present();
    setFocus(Qt::PopupFocusReason);
}

void AccountDialogOverlay::end()
{
    core_->end(QVariant(false));
}

void AccountDialogOverlay::place()
{
    const QSize wanted = boxSize_ ? boxSize_(size()) : box_->sizeHint();
    const QSize room(std::max(0, width() - 2 * inset), std::max(0, height() - 2 * inset));
    const QSize shown = wanted.boundedTo(room);
    box_->setGeometry((width() - shown.width()) / 2, (height() - shown.height()) / 2, shown.width(), shown.height());
}

void AccountDialogOverlay::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        end();
        return;
    }
    QWidget::keyPressEvent(event);
}

void AccountDialogOverlay::mousePressEvent(QMouseEvent *event)
{
    event->accept();
    if (!box_->geometry().contains(event->position().toPoint()))
        end();
}

void AccountDialogOverlay::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    core_->paintBarrier(painter);
}

} // namespace tavrin
