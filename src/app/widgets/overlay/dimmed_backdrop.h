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
    ~DimmedBackdrop() override;

    // The backdrop whose picture now stands for the widget: a layer over
    // the widget's window that holds its picture, the widget beneath it.
    // None when the widget shows.
    static DimmedBackdrop *covering(const QWidget &widget);

    // Paints the layer's ground in the region; called by its paintEvent.
    void paint(QPainter &painter, const QRegion &region);

    bool hasPicture() const { return !picture_.isNull(); }
    // How many pictures of the window beneath have been taken.
    int pictures() const { return pictures_; }
    // Something beneath changed without painting: the picture follows once
    // the period is over, as after a frame of the window.
    void followLater();

signals:
    // The picture is let go: the next frame paints what lies beneath.
    // What put off its changes while covered shows them now, in time for
    // that frame.
    void pictureDropped();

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
