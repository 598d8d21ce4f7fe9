#include "app/widgets/overlay/window_layer.h"

#include <QEvent>

namespace tavrin {

WindowLayer::WindowLayer(QWidget &layer, QWidget *window, std::function<void()> placed)
    : QObject(&layer), layer_(layer), window_(window), placed_(std::move(placed))
{
    // A dialog asks to be a window of its own by default; a layer is none.
    const bool shown = layer_.isVisible();
    layer_.setParent(window_, Qt::Widget | Qt::FramelessWindowHint);
    if (window_)
        window_->installEventFilter(this);
    layer_.installEventFilter(this);
    cover();
    if (shown)
        layer_.show();
}

void WindowLayer::cover()
{
    if (window_)
        layer_.setGeometry(window_->rect());
    if (placed_)
        placed_();
}

bool WindowLayer::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == window_ && event->type() == QEvent::Resize)
        cover();
    else if (watched == &layer_ && event->type() == QEvent::Show)
        // Shown, it lies above everything the window holds by then.
        layer_.raise();
    return QObject::eventFilter(watched, event);
}

} // namespace tavrin
