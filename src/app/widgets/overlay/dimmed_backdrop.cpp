#include "app/widgets/overlay/dimmed_backdrop.h"

#include "app/utils/clock/clock.h"

#include <QBackingStore>
#include <QEvent>
#include <QList>
#include <QPaintEngine>
#include <QPainter>
#include <QWidget>

namespace tavrin {

namespace {

// The backdrops alive, for `covering`: few at a time.
QList<DimmedBackdrop *> &liveBackdrops()
{
    static QList<DimmedBackdrop *> live;
    return live;
}

} // namespace

DimmedBackdrop::DimmedBackdrop(QWidget &layer, QColor dim, std::chrono::milliseconds follow)
    : QObject(&layer), layer_(layer), dim_(dim), follow_(follow)
{
    layer_.installEventFilter(this);
    liveBackdrops().append(this);
}

DimmedBackdrop::~DimmedBackdrop()
{
    liveBackdrops().removeOne(this);
}

DimmedBackdrop *DimmedBackdrop::covering(const QWidget &widget)
{
    const QWidget *window = widget.window();
    for (DimmedBackdrop *backdrop : liveBackdrops())
        if (backdrop->hasPicture() && backdrop->window_ == window && backdrop->layer_.isVisible() &&
            !backdrop->layer_.isAncestorOf(&widget) && !widget.isAncestorOf(&backdrop->layer_) &&
            &backdrop->layer_ != &widget)
            return backdrop;
    return nullptr;
}

void DimmedBackdrop::followLater()
{
    if (hasPicture() && !followTimer_.isActive())
        followTimer_ = Clock::current().singleShot(follow_, [this] { dropPicture(); });
}

void DimmedBackdrop::watchWindow()
{
    QWidget *window = layer_.window();
    if (window == window_)
        return;
    if (window_)
        window_->removeEventFilter(this);
    window_ = window;
    if (window_ && window_ != &layer_)
        window_->installEventFilter(this);
}

bool DimmedBackdrop::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == &layer_) {
        switch (event->type()) {
        case QEvent::Show:
        case QEvent::Resize:
        case QEvent::ParentChange:
        case QEvent::PaletteChange:
        case QEvent::StyleChange:
        case QEvent::LanguageChange:
        case QEvent::Hide:
            dropPicture();
            break;
        default:
            break;
        }
    } else if (watched == window_ && event->type() == QEvent::UpdateRequest) {
        // A frame of the window while the picture covers it: something
        // changed, beneath or on the layer.
        followLater();
    }
    return QObject::eventFilter(watched, event);
}

void DimmedBackdrop::dropPicture()
{
    followTimer_.cancel();
    // The next frame paints what lies beneath the whole layer, and the
    // layer takes its picture from it.
    const bool held = !picture_.isNull();
    picture_ = QImage();
    layer_.setAttribute(Qt::WA_OpaquePaintEvent, false);
    if (layer_.isVisible())
        layer_.update();
    if (held)
        emit pictureDropped();
}

bool DimmedBackdrop::takePicture(QPainter &painter)
{
    watchWindow();
    QBackingStore *store = window_ ? window_->backingStore() : nullptr;
    QPaintDevice *frame = store ? store->paintDevice() : nullptr;
    // Only a frame of the window on screen holds what lies beneath (not a
    // grab of the window, nor a frame of another kind).
    if (!frame || frame->devType() != QInternal::Image || !painter.paintEngine() ||
        painter.paintEngine()->paintDevice() != frame)
        return false;
    const auto &pixels = *static_cast<const QImage *>(frame);
    const qreal ratio = pixels.devicePixelRatio();
    const QRect source =
        QRectF(QPointF(layer_.mapTo(window_, QPoint(0, 0))) * ratio, QSizeF(layer_.size()) * ratio).toRect();
    if (!pixels.rect().contains(source))
        return false;
    picture_ = pixels.copy(source);
    picture_.setDevicePixelRatio(ratio);
    QPainter(&picture_).fillRect(QRect(QPoint(0, 0), layer_.size()), dim_);
    ++pictures_;
    // From now on nothing beneath shows through: the picture stands for it.
    layer_.setAttribute(Qt::WA_OpaquePaintEvent, true);
    return true;
}

void DimmedBackdrop::paint(QPainter &painter, const QRegion &region)
{
    if (picture_.isNull() && region.contains(layer_.rect()) && takePicture(painter)) {
        painter.drawImage(QPoint(0, 0), picture_);
        return;
    }
    // Rectangle by rectangle: one fill of the whole layer would blend every
    // row of the region's bounding box through its clip.
    for (const QRect &rect : region) {
        if (picture_.isNull()) {
            painter.fillRect(rect, dim_);
            continue;
        }
        const qreal ratio = picture_.devicePixelRatio();
        painter.drawImage(rect, picture_, QRectF(QPointF(rect.topLeft()) * ratio, QSizeF(rect.size()) * ratio));
    }
}

} // namespace tavrin
