#pragma once

#include <QGraphicsView>

#include <functional>

class QGraphicsPixmapItem;

namespace tavrin {

// The zoomable image: fitted to the view at rest, the wheel zooms around
// the cursor (up to 8 times the fitted size, never below it), a drag pans a
// zoomed image; an unzoomed image dragged up or down by more than a fifth
// of the view's height is dismissed, a shorter drag springs back.
class PhotoZoomView : public QGraphicsView {
    Q_OBJECT

public:
    explicit PhotoZoomView(std::function<void()> dismissed, QWidget *parent = nullptr);

    void setImage(const QImage &image);
    bool hasImage() const;
    // 1 when fitted.
    double zoom() const noexcept { return zoom_; }
    void zoomBy(double factor);
    // The image's vertical offset while it is being swiped.
    double swipeOffset() const noexcept { return swipe_; }

protected:
    void resizeEvent(QResizeEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    void fit();
    void applySwipe(double offset);

    std::function<void()> dismissed_;
    QGraphicsPixmapItem *item_;
    double zoom_ = 1.0;
    double swipe_ = 0.0;
    bool swiping_ = false;
    QPointF pressAt_;
};

} // namespace tavrin
