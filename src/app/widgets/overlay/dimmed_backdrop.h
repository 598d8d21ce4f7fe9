#pragma once

#include "app/utils/clock/timer.h"

#include <QColor>
#include <QImage>
#include <QObject>
#include <QPointer>
#include <QRegion>

#include <chrono>

class QPainter;
class QWidget;

namespace tavrin {

// The dimmed ground of a layer that covers its window (a modal notice):
// a picture of what lies beneath the layer with the dim colour over it.
// While the layer shows the picture it is opaque, so a live view beneath
// (a price that flashes many times a second) paints nothing at all: the
// window knows it is covered. The picture is taken from the window's own
// frame, at the moment the whole layer is painted over what was just
// painted beneath it (when it shows, changes size, scheme or language),
// so nothing beneath is painted for it; it follows what changed beneath
// at most once per `follow` period. Without a picture the layer lays the
// dim colour over the live window.
class DimmedBackdrop : public QObject {
    Q_OBJECT

public:
    static constexpr std::chrono::milliseconds defaultFollow{2000};

    DimmedBackdrop(QWidget &layer, QColor dim, std::chrono::milliseconds follow = defaultFollow);

    // Paints the layer's ground in the region; called by its paintEvent.
    void paint(QPainter &painter, const QRegion &region);

    bool hasPicture() const { return !picture_.isNull(); }
    // How many pictures of the window beneath have been taken.
    int pictures() const { return pictures_; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void watchWindow();
    void dropPicture();
    bool takePicture(QPainter &painter);

    QWidget &layer_;
    QPointer<QWidget> window_;
    QColor dim_;
    std::chrono::milliseconds follow_;
    QImage picture_;
    Timer followTimer_;
    int pictures_ = 0;
};

} // namespace tavrin
