/*
 * Keeps an overlay the size of its window, lays its content out again on each window resize, and
 * ends it a single time with a value.
 */
#include "app/widgets/desktop_dialog/dialog_overlay_core.h"

#include "app/widgets/overlay/dimmed_backdrop.h"
#include "app/widgets/theme/text_scale.h"

#include <QEvent>
#include <QPainter>
#include <QRegion>

namespace tavrin {

DialogOverlayCore::DialogOverlayCore(QWidget &overlay, QWidget *context, std::function<void()> place)
    : QObject(&overlay), overlay_(overlay), window_(windowOf(context)), place_(std::move(place)),
      textScale_(textScaleOf(context)), backdrop_(new DimmedBackdrop(overlay, QColor::fromRgba(barrierColor)))
{
    if (window_)
        window_->installEventFilter(this);
}

void DialogOverlayCore::place()
{
    if (window_)
        overlay_.setGeometry(window_->rect());
    if (place_)
        place_();
}

void DialogOverlayCore::present()
{
    // Scaled before place(), since the layout callback may measure content whose size depends on
    // the text scale.
    if (textScaleOf(&overlay_) != textScale_)
        applyTextScale(overlay_, textScale_);
    place();
    overlay_.show();
    overlay_.raise();
}

bool DialogOverlayCore::end(const QVariant &value)
{
    // The completed result is the guard: a second call returns here, leaving the first value in
    // force.
    if (result_.isComplete())
        return false;
    result_.complete(value);
    overlay_.hide();
    // Deferred because end() may run inside one of the overlay's own event handlers.
    overlay_.deleteLater();
    return true;
}

void DialogOverlayCore::paintBarrier(QPainter &painter, const QRegion &region) const
{
    backdrop_->paint(painter, region.intersected(overlay_.rect()));
}

bool DialogOverlayCore::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == window_ && event->type() == QEvent::Resize)
        place();
    return QObject::eventFilter(watched, event);
}

} // namespace tavrin
