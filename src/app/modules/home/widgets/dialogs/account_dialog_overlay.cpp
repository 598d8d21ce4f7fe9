#include "app/modules/home/widgets/dialogs/account_dialog_overlay.h"

#include "app/modules/home/widgets/dialog/full_desktop_dialog_route.h"

#include <QEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

namespace tavrin {

AccountDialogOverlay::AccountDialogOverlay(QWidget *context, QWidget *box, std::function<QSize(QSize)> boxSize)
    : QWidget(context ? context->window() : nullptr), window_(context ? context->window() : nullptr), box_(box),
      boxSize_(std::move(boxSize))
{
    setObjectName(QStringLiteral("accountDialogOverlay"));
    setFocusPolicy(Qt::StrongFocus);
    box_->setParent(this);
    if (window_)
        window_->installEventFilter(this);
}

AccountDialogOverlay::~AccountDialogOverlay() { result_.complete(QVariant(false)); }

AccountDialogOverlay *AccountDialogOverlay::topOf(const QWidget *window)
{
    if (!window)
        return nullptr;
    const auto overlays = window->findChildren<AccountDialogOverlay *>(QString(), Qt::FindDirectChildrenOnly);
    for (auto it = overlays.crbegin(); it != overlays.crend(); ++it)
        if ((*it)->isVisible() && !(*it)->result_.isComplete())
            return *it;
    return nullptr;
}

void AccountDialogOverlay::present()
{
    place();
    show();
    raise();
    setFocus(Qt::PopupFocusReason);
}

void AccountDialogOverlay::end()
{
    if (result_.isComplete())
        return;
    result_.complete(QVariant(false));
    hide();
    deleteLater();
}

void AccountDialogOverlay::place()
{
    if (window_)
        setGeometry(window_->rect());
    const QSize wanted = boxSize_ ? boxSize_(size()) : box_->sizeHint();
    const QSize room(std::max(0, width() - 2 * inset), std::max(0, height() - 2 * inset));
    const QSize shown = wanted.boundedTo(room);
    box_->setGeometry((width() - shown.width()) / 2, (height() - shown.height()) / 2, shown.width(), shown.height());
}

bool AccountDialogOverlay::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == window_ && event->type() == QEvent::Resize)
        place();
    return QWidget::eventFilter(watched, event);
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
    QPainter(this).fillRect(rect(), QColor::fromRgba(FullDesktopDialogRoute::barrierColor));
}

} // namespace tavrin
