#pragma once

#include <QColor>
#include <QList>

class QPainter;
class QWidget;

namespace tavrin {

// What a host paints under one of its views, when it knows: colours filled
// in turn, as the host fills them, the first one opaque. A view given its
// ground paints it itself and tells the paint system that it covers its
// area, so that its own repaints (a rolling number, a live value) repaint
// the view alone, not every widget beneath it down to an opaque one. With
// no ground, or a first colour that lets what lies beneath show through,
// the view stays see-through and paints none.
class HostGround {
public:
    // A colour of the ground, read for the view's theme.
    using Color = QColor (*)(const QWidget *);

    // Takes the colours and declares the view opaque or not; whether they
    // changed (the view is then to be repainted).
    bool set(QWidget &view, QList<Color> colors);
    // Declares the view again, at a change of theme.
    void declare(QWidget &view) const;
    // Fills the view's area with the colours, when it is declared opaque.
    void paint(QPainter &painter, const QWidget &view) const;

    const QList<Color> &colors() const noexcept { return colors_; }
    bool isEmpty() const noexcept { return colors_.isEmpty(); }

private:
    QList<Color> colors_;
};

} // namespace tavrin
