/*
 * Paints a pop-up's shadow on a child widget of the opener's window, laid around the pop-up's box.
 * After cast creates it, an event filter leads the pop-up's show, hide, move and resize to follow,
 * which places or hides it. follow adds the margins of reachOf and paintEvent takes the same ones
 * off, so the painted box matches the pop-up's; the two must keep using the same reach.
 */
#include "app/widgets/desktop_kit/popup_shadow_underlay.h"

#include <QEvent>
#include <QPaintEvent>
#include <QPainter>

#include <cmath>

namespace tavrin {

PopupShadowUnderlay *PopupShadowUnderlay::cast(QWidget &popup, QWidget &opener, const BoxShadow &shadow,
                                               double radius)
{
    QWidget *window = opener.window();
    // An opener inside the pop-up leads back to the pop-up itself, which leaves no window beneath
    // to paint on, so callers must expect null.
    if (!window || window == &popup)
        return nullptr;
    return new PopupShadowUnderlay(popup, *window, shadow, radius);
}

QMargins PopupShadowUnderlay::reachOf(const BoxShadow &shadow)
{
    // The outermost layer of the blur grows by half its radius; the offset
    // moves all of it.
    const int spread = int(std::ceil(shadow.blurRadius / 2)) + 1;
    const int dx = int(std::ceil(std::abs(shadow.offset.x())));
    const int dy = int(std::ceil(std::abs(shadow.offset.y())));
    // Blur 20 with offset (0, 4) gives a spread of 11, so left, top and right are 11 and the
    // bottom is 15.
    return {spread + (shadow.offset.x() < 0 ? dx : 0), spread + (shadow.offset.y() < 0 ? dy : 0),
            spread + (shadow.offset.x() > 0 ? dx : 0), spread + (shadow.offset.y() > 0 ? dy : 0)};
}

PopupShadowUnderlay::PopupShadowUnderlay(QWidget &popup, QWidget &window, const BoxShadow &shadow, double radius)
    : QWidget(&window), popup_(&popup), shadow_(shadow), radius_(radius)
{
    setObjectName(QStringLiteral("popupShadowUnderlay"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
    popup.installEventFilter(this);
    // The window owns the underlay as its child; this ends it earlier, with the pop-up. Until the
    // deferred delete runs, popup_ is null, hence the null checks.
    connect(&popup, &QObject::destroyed, this, &QObject::deleteLater);
    // A pop-up already on show sends no further Show event, so the first placing is done here.
    follow();
}

void PopupShadowUnderlay::follow()
{
    if (!popup_ || !popup_->isVisible()) {
        hide();
        return;
    }
    // Goes through screen coordinates, since the pop-up need not be a child of this window.
    const QRect box(parentWidget()->mapFromGlobal(popup_->mapToGlobal(QPoint(0, 0))), popup_->size());
    setGeometry(box.marginsAdded(reachOf(shadow_)));
    raise();
    show();
}

bool PopupShadowUnderlay::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == popup_) {
        switch (event->type()) {
        case QEvent::Show:
        case QEvent::Hide:
        case QEvent::Move:
        case QEvent::Resize:
            follow();
            break;
        default:
            break;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void PopupShadowUnderlay::paintEvent(QPaintEvent *)
{
    if (!popup_)
        return;
    QPainter painter(this);
    const QMargins reach = reachOf(shadow_);
    // Only the shadow: the pop-up itself covers the box.
    BoxDecoration decoration;
    decoration.color = Qt::transparent;
    decoration.radius = radius_;
    decoration.shadow = shadow_;
    const QRectF box(reach.left(), reach.top(), width() - reach.left() - reach.right(),
                     height() - reach.top() - reach.bottom());
    painter.setClipRegion(QRegion(rect()).subtracted(QRegion(box.toRect())));
    decoration.paint(painter, box);
}

} // namespace tavrin
