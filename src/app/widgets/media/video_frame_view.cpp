/*
 * Keeps the latest usable frame from a video sink as an image and paints it centred, with its
 * proportions kept.
 */
#include "app/widgets/media/video_frame_view.h"

#include <QPainter>
#include <QVideoFrame>
#include <QVideoSink>

namespace tavrin {

VideoFrameView::VideoFrameView(QWidget *parent) : QWidget(parent), sink_(new QVideoSink(this))
{
    // Qt then skips clearing the background, so each paint has to fill the whole widget.
    setAttribute(Qt::WA_OpaquePaintEvent);
    connect(sink_, &QVideoSink::videoFrameChanged, this, [this](const QVideoFrame &frame) {
        if (!frame.isValid())
            return;
        const QImage image = frame.toImage();
        if (image.isNull())
            return;
        frame_ = image;
        ++frames_;
        update();
    });
}

void VideoFrameView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::black);
    if (frame_.isNull())
        return;
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const QSize fitted = frame_.size().scaled(size(), Qt::KeepAspectRatio);
    // A 1920 by 1080 frame in an 800 by 600 widget becomes 800 by 450, with 75 black pixels above
    // and below.
    const QRect target(QPoint((width() - fitted.width()) / 2, (height() - fitted.height()) / 2), fitted);
    painter.drawImage(target, frame_);
}

} // namespace tavrin
