#include "app/modules/home/widgets/quant_replay/quant_replay_scroll_bar.h"

#include "candlegraph/renderer/row_bands.h"

#include <QEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionSlider>

namespace tavrin {

QuantReplayScrollBar::QuantReplayScrollBar(Qt::Orientation orientation, QWidget *parent)
    : QScrollBar(orientation, parent)
{
}

QuantReplayScrollBar::Look QuantReplayScrollBar::look() const
{
    QStyleOptionSlider option;
    initStyleOption(&option);
    return {style()->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarSlider, this),
            minimum() < maximum()};
}

void QuantReplayScrollBar::sliderChange(SliderChange change)
{
    const Look now = look();
    // A new orientation, or a handle that moved or changed size, is
    // painted; a range or value that leaves it where it was is not.
    if (change == SliderOrientationChange || now != shown_ || !isVisible()) {
        shown_ = now;
        QScrollBar::sliderChange(change);
    }
}

bool QuantReplayScrollBar::event(QEvent *event)
{
    // Anything but a paint, a new place among its siblings or its own
    // timers (a bar held down is drawn afresh) may change what the style
    // draws: a size, a scheme, the pointer over a part.
    switch (event->type()) {
    case QEvent::Paint:
    case QEvent::Move:
    case QEvent::ZOrderChange:
    case QEvent::Timer:
        break;
    default:
        pictureValid_ = false;
    }
    const bool handled = QScrollBar::event(event);
    // A new size or style moves the handle without a slider change: what
    // is shown from now on is the handle where it now lies.
    if (event->type() == QEvent::Resize || event->type() == QEvent::StyleChange || event->type() == QEvent::Polish)
        shown_ = look();
    return handled;
}

void QuantReplayScrollBar::paintEvent(QPaintEvent *event)
{
    // While pressed or pointed at, the style shows the part in use: drawn
    // afresh each time, as a plain bar draws it.
    if (isSliderDown() || underMouse()) {
        pictureValid_ = false;
        ++drawnByStyle_;
        QScrollBar::paintEvent(event);
        return;
    }
    const Look now = look();
    const qreal ratio = devicePixelRatioF();
    if (!pictureValid_ || pictured_ != now || picture_.deviceIndependentSize() != QSizeF(size()) ||
        picture_.devicePixelRatio() != ratio) {
        ++drawnByStyle_;
        picture_ = QPixmap(size() * ratio);
        picture_.setDevicePixelRatio(ratio);
        picture_.fill(Qt::transparent);
        // What a plain bar paints with no part pressed or pointed at.
        QPainter painter(&picture_);
        QStyleOptionSlider option;
        initStyleOption(&option);
        option.subControls = QStyle::SC_All;
        option.activeSubControls = QStyle::SC_None;
        // In bands of rows too: the style's fills over a tall bar would go
        // to Qt's thread pool, and a new log row, which moves the handle,
        // would wait for it.
        forEachRowBand(QRect(QPoint(), size()), int(rowBandHeight(painter)), [&](const QRect &part) {
            painter.setClipRect(part);
            style()->drawComplexControl(QStyle::CC_ScrollBar, &option, &painter, this);
        });
        pictured_ = now;
        pictureValid_ = true;
    }
    QPainter painter(this);
    // In bands of rows: Qt hands a tall blit to its thread pool and waits
    // for it, which costs a frame more than the copy.
    forEachRowBand(rect(), int(rowBandHeight(painter)), [&](const QRect &part) {
        painter.drawPixmap(part, picture_, QRectF(QPointF(part.topLeft()) * ratio, QSizeF(part.size()) * ratio));
    });
}

} // namespace tavrin
