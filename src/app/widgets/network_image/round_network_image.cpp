/*
 * Paints a network image clipped to a circle, with a fill and a placeholder icon behind the states
 * that have no image. A new address first drops the old image, then takes the new one from the
 * loader's memory or starts a detached load. That load may finish after the address has changed or
 * the widget is gone, so it checks both before it stores anything.
 */
#include "app/widgets/network_image/round_network_image.h"

#include "app/utils/async/detached_task.h"
#include "app/widgets/desktop_kit/tinted_icon.h"
#include "app/widgets/network_image/cover_image.h"
#include "app/widgets/network_image/network_image_loader.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>

namespace tavrin {

RoundNetworkImage::RoundNetworkImage(double radius, NetworkImageLoader &loader, QWidget *parent)
    : QWidget(parent), radius_(radius), loader_(loader)
{
    // Rounded up so that the circle is not cut: a radius of 18.2 gives a side of 37.
    const int side = qCeil(radius * 2);
    setFixedSize(side, side);
}

void RoundNetworkImage::setAddress(const QString &address)
{
    // The same address without an image goes on, so setting it again retries a failed load.
    if (address == address_ && (hasImage() || address.isEmpty()))
        return;
    address_ = address;
    image_ = QImage();
    // Raised even when no load follows, so that an answer still on its way for the old address is
    // dropped.
    ++generation_;
    update();
    const QUrl url(address, QUrl::StrictMode);
    if (!NetworkImageLoader::isLoadable(url))
        return;
    image_ = loader_.cached(url);
    if (image_.isNull())
        startDetached(load(url), QStringLiteral("loading a round image"));
}

QCoro::Task<void> RoundNetworkImage::load(QUrl url)
{
    const QPointer<RoundNetworkImage> self(this);
    const int generation = generation_;
    NetworkImageLoader &loader = loader_;
    const QImage image = co_await loader.load(std::move(url));
    if (!self || self->generation_ != generation)
        co_return;
    // May be null after a failure; the placeholder then stays.
    self->image_ = image;
    self->update();
}

void RoundNetworkImage::setLook(Look look)
{
    look_ = std::move(look);
    update();
}

void RoundNetworkImage::setOnTap(std::function<void()> onTap)
{
    onTap_ = std::move(onTap);
    setCursor(onTap_ ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

void RoundNetworkImage::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const QRectF circle(0, 0, radius_ * 2, radius_ * 2);
    QPainterPath clip;
    clip.addEllipse(circle);
    painter.fillPath(clip, look_.fill);
    if (!image_.isNull()) {
        paintCoverImage(painter, clip, image_);
        return;
    }
    if (look_.placeholder.isNull())
        return;
    const double side = radius_ * look_.placeholderScale;
    // Centred in the circle: radius 20 and scale 0.9 give a side of 18, from 11 to 29 on both
    // axes.
    const QRectF box(circle.center() - QPointF(side / 2, side / 2), QSizeF(side, side));
    painter.drawPixmap(box.toRect(), tintedIcon(look_.placeholder, box.size().toSize(), look_.placeholderColor,
                                                devicePixelRatioF()));
}

void RoundNetworkImage::mouseReleaseEvent(QMouseEvent *event)
{
    const QPointF offset = event->position() - QPointF(radius_, radius_);
    // The corners of the square widget do not count: with radius 20, a release at (3, 3) is 17 off
    // on both axes, and 578 is more than 400.
    const bool inside = offset.x() * offset.x() + offset.y() * offset.y() <= radius_ * radius_;
    if (onTap_ && event->button() == Qt::LeftButton && inside)
        onTap_();
    QWidget::mouseReleaseEvent(event);
}

} // namespace tavrin
