#pragma once

#include <QImage>
#include <QWidget>

class QVideoSink;

namespace tavrin {

// The picture of the video player: each frame the sink receives, fitted
// into the widget on black. It paints like any widget, so the player's
// buttons can lie over it (a QVideoWidget draws into a native window that
// covers its siblings and that a grab of the page cannot see).
class VideoFrameView : public QWidget {
    Q_OBJECT

public:
    explicit VideoFrameView(QWidget *parent = nullptr);

    QVideoSink *videoSink() const noexcept { return sink_; }
    // The frames shown so far, and the last one.
    int framesShown() const noexcept { return frames_; }
    const QImage &currentFrame() const noexcept { return frame_; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QVideoSink *sink_;
    QImage frame_;
    int frames_ = 0;
};

} // namespace tavrin
