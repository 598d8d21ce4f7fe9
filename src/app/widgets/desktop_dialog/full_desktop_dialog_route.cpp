/*
 * Covers a window with the barrier, centres the frame on it and reports how the dialog ended.
 * Confirm, dismissal, a barrier press and QDialog's rejection all go through end() to the core,
 * where the first one decides the result. The core calls place() when presenting and on window
 * resizes.
 */
#include "app/widgets/desktop_dialog/full_desktop_dialog_route.h"

#include "app/widgets/desktop_dialog/full_desktop_dialog_frame.h"
#include "app/widgets/desktop_kit/box_decoration.h"
#include "theme/kit_role_colors.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPixmapCache>

#include <algorithm>

namespace tavrin {

namespace {

// The frame's soft shadow below it: as far as the blur spreads (half its
// radius) around the frame, and the offset further down.
constexpr int shadowSpread = 14;
constexpr int shadowDrop = 10;

// The shadow of a frame of one size, blurred once for every route: a dialog
// opened again, or another of its size, draws the kept picture.
QPixmap frameShadow(QSize box, int radius, qreal ratio)
{
    // Any new input that changes the picture must join the key, or a stale shadow would be
    // returned.
    const QString key =
        QStringLiteral("tavrin-dialog-shadow-%1x%2-%3-%4").arg(box.width()).arg(box.height()).arg(radius).arg(ratio);
    QPixmap picture;
    if (QPixmapCache::find(key, &picture))
        return picture;
    // A 420 x 200 box at ratio 2 needs (420 + 28) * 2 = 896 by (200 + 28 + 10) * 2 = 476 device
    // pixels.
    picture = QPixmap(QSize(box.width() + 2 * shadowSpread, box.height() + 2 * shadowSpread + shadowDrop) * ratio);
    picture.setDevicePixelRatio(ratio);
    picture.fill(Qt::transparent);
    QPainter blur(&picture);
    blur.setRenderHint(QPainter::Antialiasing);
    BoxDecoration shadow;
    shadow.color = Qt::transparent;
    shadow.radius = radius;
    shadow.shadow = BoxShadow{QColor::fromRgba(kitRoleColors(Brightness::dark).dialogShadow), QPointF(0, shadowDrop), 2 * shadowSpread};
    shadow.paint(blur, QRectF(shadowSpread, shadowSpread, box.width(), box.height()));
    blur.end();
    QPixmapCache::insert(key, picture);
    return picture;
}

} // namespace

FullDesktopDialogRoute::FullDesktopDialogRoute(QWidget *context, FullDesktopDialogFrame *frame)
    : QDialog(DialogOverlayCore::windowOf(context)), frame_(frame),
      core_(new DialogOverlayCore(*this, context, [this] { place(); }))
{
    setObjectName(QStringLiteral("fullDesktopDialogRoute"));
    // A child of the window rather than a window of its own: the barrier
    // then dims the window's own content on every platform.
    setWindowFlags(Qt::Widget | Qt::FramelessWindowHint);
    setAttribute(Qt::WA_DeleteOnClose, false);
    frame_->setParent(this);
    connect(frame_, &FullDesktopDialogFrame::confirmed, this, [this] { end(true); });
    connect(frame_, &FullDesktopDialogFrame::dismissed, this, [this] { end(false); });
    // Escape arrives here, through QDialog::reject().
    connect(this, &QDialog::rejected, this, [this] { end(false); });
}

FullDesktopDialogRoute::~FullDesktopDialogRoute()
{
    // When the window is destroyed with the dialog still open, end() has not run; completing here
    // lets the coroutine waiting in open() resume with false.
    RouteResult result = core_->result();
    result.complete(QVariant(false));
}

FullDesktopDialogRoute *FullDesktopDialogRoute::topOf(const QWidget *window)
{
    return DialogOverlayCore::topOf<FullDesktopDialogRoute>(window);
}

void FullDesktopDialogRoute::present()
{
    core_->present();
    frame_->setFocus(Qt::PopupFocusReason);
    // The focus chain can lead out of the frame, so focus moves on only to a widget inside it.
    if (QWidget *first = frame_->nextInFocusChain(); first && frame_->isAncestorOf(first))
        first->setFocus(Qt::PopupFocusReason);
}

void FullDesktopDialogRoute::place()
{
    const int available = std::max(0, width() - 2 * inset);
    // The inner max keeps the upper bound from falling below the lower one, which std::clamp
    // requires. In a very narrow window the minimum width therefore wins over the inset.
    const int widthWanted = std::clamp(frame_->maximumWidth(), int(FullDesktopDialogSpec::minimumWidth),
                                       std::max(int(FullDesktopDialogSpec::minimumWidth), available));
    // Must precede the height measurement below, as it changes how tall a scrolling body may be.
    frame_->setWindowHeight(height());
    const int frameWidth = std::min(widthWanted, std::max(available, int(FullDesktopDialogSpec::minimumWidth)));
    // heightForWidth() is negative for a layout without that dependency, hence the size hint. A
    // 700 px high window caps the frame at 700 - 48 = 652.
    const int frameHeight = std::min(frame_->heightForWidth(frameWidth) > 0 ? frame_->heightForWidth(frameWidth)
                                                                            : frame_->sizeHint().height(),
                                     std::max(0, height() - 2 * inset));
    frame_->setGeometry((width() - frameWidth) / 2, (height() - frameHeight) / 2, frameWidth, frameHeight);
}

void FullDesktopDialogRoute::end(bool confirmed)
{
    core_->end(QVariant(confirmed));
}

void FullDesktopDialogRoute::mousePressEvent(QMouseEvent *event)
{
    // The barrier is dismissible.
    if (!frame_->geometry().contains(event->position().toPoint())) {
        // Presses that the frame's children ignore also propagate here, so the position decides,
        // not the mere arrival.
        event->accept();
        end(false);
        return;
    }
    QDialog::mousePressEvent(event);
}

void FullDesktopDialogRoute::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    core_->paintBarrier(painter, event->region());
    const QRect box = frame_->geometry();
    const qreal ratio = devicePixelRatioF();
    // shadowFor_ starts as an invalid size, so the first paint fetches the picture; a move to a
    // screen of another ratio fetches it again.
    if (shadowFor_ != box.size() || shadow_.devicePixelRatio() != ratio) {
        shadowFor_ = box.size();
        shadow_ = frameShadow(box.size(), frame_->spec().compact ? 6 : 11, ratio);
    }
    painter.drawPixmap(box.topLeft() - QPoint(shadowSpread, shadowSpread), shadow_);
}

void FullDesktopDialogRoute::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    // With a parent, the core already places the frame on window resizes; without one it has no
    // window to watch.
    if (!parentWidget())
        place();
}

} // namespace tavrin
