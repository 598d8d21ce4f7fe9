#pragma once

#include "app/utils/clock/timer.h"

#include <QColor>
#include <QImage>
#include <QList>
#include <QRect>

#include <optional>

class QAbstractScrollArea;
class QEvent;
class QPaintEvent;
class QPainter;

namespace tavrin {

// A scroll area's style sheet background and border, kept as a picture of
// the parts its opaque viewport leaves showing. The style paints that
// background over the whole area whenever anything of it repaints, however
// little shows (the scroll bar's room beside a list under a feed, each time
// the bar moves or a page changes its range): a third of a millisecond on
// a full screen. Over an opaque viewport and a known ground beneath the
// area, it paints its picture instead: the ground and the same style call
// over it, drawn once for each size, look and state, so the copy is the
// pixels the style would have painted there. Over a viewport that shows
// what is beneath, or an unknown ground, the style paints as usual.
// A new size or look is drawn at the next display frame, outside the turn
// that asked for it; a paint before then is the style's own.
class KeptStyledBackground {
public:
    explicit KeptStyledBackground(QAbstractScrollArea &area);

    // The area's own events: the style's polish says whether it paints a
    // background; a paint draws the picture before the frame.
    void handle(QEvent &event);
    // The viewport's cover or the ground beneath the area changed: takes
    // the background over or gives it back to the style.
    void follow(const std::optional<QColor> &beneath);

    bool takenOver() const noexcept { return takenOver_; }
    // Pictures drawn by the style so far (tests).
    qsizetype drawn() const noexcept { return drawn_; }

private:
    struct Part {
        QRect rect;
        QImage image;
    };
    struct Key {
        QSize size;
        QRect viewport;
        double ratio = 1;
        int state = 0;
        qint64 palette = 0;
        QRgb beneath = 0;
        bool operator==(const Key &) const = default;
    };

    bool viewportCovers() const;
    Key keyNow() const;
    void paintByStyle(QPainter &painter) const;
    void draw();
    void paint(const QPaintEvent &event);

    QAbstractScrollArea &area_;
    bool styled_ = false;
    std::optional<QColor> beneath_;
    bool takenOver_ = false;
    std::optional<Key> key_;
    QList<Part> parts_;
    qsizetype drawn_ = 0;
    Timer drawing_;
};

} // namespace tavrin
