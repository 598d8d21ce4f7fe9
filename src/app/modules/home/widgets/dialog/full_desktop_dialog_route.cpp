/*
 * Shows a dialog frame over a dimmed window and completes result_ once with whether it was
 * confirmed. The frame's signals, a rejected dialog and a press on the barrier all lead to end(),
 * where the first answer wins. place() fits the route to the window and centres the frame; it runs
 * on present() and on each resize of the window, seen through an event filter.
 */
#include "app/modules/home/widgets/dialog/full_desktop_dialog_route.h"

#include "app/modules/home/widgets/dialog/full_desktop_dialog_frame.h"
#include "app/widgets/desktop_kit/box_decoration.h"

#include <QEvent>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

namespace tavrin {

FullDesktopDialogRoute::FullDesktopDialogRoute(QWidget *context, FullDesktopDialogFrame *frame)
    : QDialog(context ? context->window() : nullptr), window_(context ? context->window() : nullptr), frame_(frame)
{
    setObjectName(QStringLiteral("fullDesktopDialogRoute"));
    // A child of the window rather than a window of its own: the barrier
    // then dims the window's own content on every platform.
    setWindowFlags(Qt::Widget | Qt::FramelessWindowHint);
    // Closing does not delete the route; end() does that itself.
    setAttribute(Qt::WA_DeleteOnClose, false);
    frame_->setParent(this);
    connect(frame_, &FullDesktopDialogFrame::confirmed, this, [this] { end(true); });
    connect(frame_, &FullDesktopDialogFrame::dismissed, this, [this] { end(false); });
    connect(this, &QDialog::rejected, this, [this] { end(false); });
    if (window_)
        window_->installEventFilter(this);
}

FullDesktopDialogRoute::~FullDesktopDialogRoute()
{
    // A route destroyed with its window before any answer counts as not confirmed, so that whoever
    // waits for the result is not left waiting.
    result_.complete(QVariant(false));
}

FullDesktopDialogRoute *FullDesktopDialogRoute::topOf(const QWidget *window)
{
    if (!window)
        return nullptr;
    const auto routes = window->findChildren<FullDesktopDialogRoute *>(QString(), Qt::FindDirectChildrenOnly);
    // Walks backwards because raise() moves a widget to the end of its parent's children, so the
    // last one is on top. A route that has been answered but not yet deleted is passed over.
    for (auto it = routes.crbegin(); it != routes.crend(); ++it)
        if ((*it)->isVisible() && !(*it)->result_.isComplete())
            return *it;
    return nullptr;
}

void FullDesktopDialogRoute::present()
{
    place();
    show();
    raise();
    frame_->setFocus(Qt::PopupFocusReason);
    // The focus goes on to the first widget inside the frame. The ancestor test is needed because
    // the focus chain continues past the frame to other widgets of the window.
    if (QWidget *first = frame_->nextInFocusChain(); first && frame_->isAncestorOf(first))
        first->setFocus(Qt::PopupFocusReason);
}

void FullDesktopDialogRoute::place()
{
    if (window_)
        setGeometry(window_->rect());
    const int available = std::max(0, width() - 2 * inset);
    // The inner max keeps the upper bound from falling below the lower one, which std::clamp
    // requires. A frame that wants 560 where 400 is available gets 400, provided minimumWidth is
    // not larger; in a narrower window it keeps minimumWidth and may reach past the inset.
    const int widthWanted = std::clamp(int(frame_->spec().maxWidth), int(FullDesktopDialogSpec::minimumWidth),
                                       std::max(int(FullDesktopDialogSpec::minimumWidth), available));
    frame_->setWindowHeight(height());
    const int frameWidth = std::min(widthWanted, std::max(available, int(FullDesktopDialogSpec::minimumWidth)));
    // heightForWidth() is not positive for a widget without such a layout, and the size hint is
    // used then. Either height is capped so that the inset stays free above and below.
    const int frameHeight = std::min(frame_->heightForWidth(frameWidth) > 0 ? frame_->heightForWidth(frameWidth)
                                                                            : frame_->sizeHint().height(),
                                     std::max(0, height() - 2 * inset));
    frame_->setGeometry((width() - frameWidth) / 2, (height() - frameHeight) / 2, frameWidth, frameHeight);
}

void FullDesktopDialogRoute::end(bool confirmed)
{
    // Hiding or a late signal may lead here again; only the first answer counts.
    if (result_.isComplete())
        return;
    result_.complete(QVariant(confirmed));
    hide();
    // Deferred because this is reached from signals of the frame and from the route's own mouse
    // handler, which are still running.
    deleteLater();
}

bool FullDesktopDialogRoute::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == window_ && event->type() == QEvent::Resize)
        place();
    // The event is only observed, so the window still handles its own resize.
    return QDialog::eventFilter(watched, event);
}

void FullDesktopDialogRoute::mousePressEvent(QMouseEvent *event)
{
    // The barrier is dismissible.
    if (!frame_->geometry().contains(event->position().toPoint())) {
        // Accepted so that the press does not travel on to the window underneath.
        event->accept();
        end(false);
        return;
    }
    QDialog::mousePressEvent(event);
}

void FullDesktopDialogRoute::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), QColor::fromRgba(barrierColor));
    painter.setRenderHint(QPainter::Antialiasing);
    // The frame's soft shadow below it.
    BoxDecoration shadow;
    shadow.color = Qt::transparent;
    shadow.radius = frame_->spec().compact ? 6 : 11;
    shadow.shadow = BoxShadow{QColor::fromRgba(0x66000000), QPointF(0, 10), 28};
    shadow.paint(painter, QRectF(frame_->geometry()));
}

void FullDesktopDialogRoute::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    // With a window, place() itself sets the route's geometry and the event filter calls it, so
    // calling it here as well would only repeat the work.
    if (!window_)
        place();
}

} // namespace tavrin
