#pragma once

#include <QEvent>
#include <QHash>
#include <QPaintEvent>
#include <QRegion>
#include <QWidget>

namespace tavrin::test {

// Counts the paints each widget it watches receives: what a live view's
// frames repaint, and what lies beneath it that they should leave alone.
// With `wholeOnly`, only paints of a widget's whole area count (a row's
// own frames, not a cell's repaint inside it).
class PaintCounts : public QObject {
public:
    explicit PaintCounts(bool wholeOnly = false) : wholeOnly_(wholeOnly) {}

    void watch(QWidget *widget) { widget->installEventFilter(this); }
    int of(const QObject *widget) const { return paints_.value(widget); }
    bool any() const { return !paints_.isEmpty(); }
    void clear() { paints_.clear(); }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint &&
            (!wholeOnly_ ||
             static_cast<QPaintEvent *>(event)->rect() == static_cast<QWidget *>(watched)->rect()))
            ++paints_[watched];
        return false;
    }

private:
    bool wholeOnly_;
    QHash<const QObject *, int> paints_;
};

// The regions the widgets it watches were asked to paint, together: what a
// partial repaint covered, and what it left alone.
class PaintedRegions : public QObject {
public:
    PaintedRegions() = default;
    explicit PaintedRegions(QWidget *widget) { widget->installEventFilter(this); }

    QRegion painted;

    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            painted += static_cast<QPaintEvent *>(event)->region();
        return false;
    }
};

} // namespace tavrin::test
