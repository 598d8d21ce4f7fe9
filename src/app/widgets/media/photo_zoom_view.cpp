/*
 * Shows one pixmap in a graphics scene and turns wheel and mouse input into zooming, panning or a
 * dismissing swipe. The zoom is counted from the fitted size and decides what a left drag does: at
 * 1 this class handles it as a swipe, above 1 the base class pans. Fitting is the common reset for
 * a new image, a resize at rest and zooming back out.
 */
#include "app/widgets/media/photo_zoom_view.h"

#include <QGraphicsPixmapItem>
#include <QMouseEvent>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

namespace tavrin {

namespace {

constexpr double kMaxZoom = 8.0;
constexpr double kWheelStep = 1.15;
constexpr double kDismissShare = 0.2;

} // namespace

PhotoZoomView::PhotoZoomView(std::function<void()> dismissed, QWidget *parent)
    : QGraphicsView(parent), dismissed_(std::move(dismissed)), item_(new QGraphicsPixmapItem)
{
    setScene(new QGraphicsScene(this));
    // The scene takes ownership of the item, and the view owns the scene.
    scene()->addItem(item_);
    item_->setTransformationMode(Qt::SmoothTransformation);
    setFrameShape(QFrame::NoFrame);
    // Hand dragging pans by moving the scroll bars, which works while they are hidden.
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setTransformationAnchor(QGraphicsView::AnchorUnderMouse);
    setRenderHint(QPainter::SmoothPixmapTransform);
    setAlignment(Qt::AlignCenter);
}

void PhotoZoomView::setImage(const QImage &image)
{
    item_->setPixmap(QPixmap::fromImage(image));
    scene()->setSceneRect(item_->boundingRect());
    fit();
}

bool PhotoZoomView::hasImage() const { return !item_->pixmap().isNull(); }

void PhotoZoomView::fit()
{
    // Set before the swipe is cleared, as applySwipe() turns hand dragging off only at zoom 1.
    zoom_ = 1.0;
    applySwipe(0);
    if (hasImage())
        fitInView(item_, Qt::KeepAspectRatio);
}

void PhotoZoomView::zoomBy(double factor)
{
    if (!hasImage())
        return;
    const double next = std::clamp(zoom_ * factor, 1.0, kMaxZoom);
    // The clamp gives exactly 1.0 at or below the fitted size, so the == tests on the zoom hold.
    if (next == 1.0) {
        fit();
        return;
    }
    // scale() multiplies the present transform, so it gets only the ratio: from zoom 7.5 a step of
    // 1.15 asks for 8.625, is held to 8 and scales by 8 / 7.5.
    scale(next / zoom_, next / zoom_);
    zoom_ = next;
    setDragMode(QGraphicsView::ScrollHandDrag);
}

void PhotoZoomView::applySwipe(double offset)
{
    swipe_ = offset;
    item_->setPos(0, 0);
    item_->setOpacity(1.0);
    if (offset != 0.0 && hasImage()) {
        // The offset is in view pixels; the item moves in scene units.
        const double sceneOffset = offset / std::max(1e-6, transform().m22());
        // With the image shown at half size, a drag of 100 pixels moves the item 200 scene units.
        item_->setPos(0, sceneOffset);
        // A 100 pixel swipe in a view 500 high gives an opacity of 0.8.
        item_->setOpacity(std::max(0.3, 1.0 - std::abs(offset) / std::max(1, height())));
    }
    if (zoom_ == 1.0)
        setDragMode(QGraphicsView::NoDrag);
}

void PhotoZoomView::resizeEvent(QResizeEvent *event)
{
    QGraphicsView::resizeEvent(event);
    if (zoom_ == 1.0)
        fit();
}

void PhotoZoomView::wheelEvent(QWheelEvent *event)
{
    const int steps = event->angleDelta().y() / 120;
    if (steps != 0)
        zoomBy(std::pow(kWheelStep, steps));
    event->accept();
}

void PhotoZoomView::mousePressEvent(QMouseEvent *event)
{
    if (zoom_ == 1.0 && event->button() == Qt::LeftButton && hasImage()) {
        swiping_ = true;
        pressAt_ = event->position();
        event->accept();
        return;
    }
    QGraphicsView::mousePressEvent(event);
}

void PhotoZoomView::mouseMoveEvent(QMouseEvent *event)
{
    if (swiping_) {
        applySwipe(event->position().y() - pressAt_.y());
        event->accept();
        return;
    }
    QGraphicsView::mouseMoveEvent(event);
}

void PhotoZoomView::mouseReleaseEvent(QMouseEvent *event)
{
    if (swiping_) {
        swiping_ = false;
        const double offset = event->position().y() - pressAt_.y();
        // The image is put back before the callback runs, whether or not the swipe was long
        // enough.
        applySwipe(0);
        if (std::abs(offset) > height() * kDismissShare && dismissed_)
            dismissed_();
        event->accept();
        return;
    }
    QGraphicsView::mouseReleaseEvent(event);
}

void PhotoZoomView::mouseDoubleClickEvent(QMouseEvent *event)
{
    // A double click zooms in, or back to fitted.
    if (zoom_ > 1.0)
        fit();
    else
        zoomBy(2.0);
    event->accept();
}

} // namespace tavrin
