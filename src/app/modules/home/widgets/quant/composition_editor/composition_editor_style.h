#pragma once

#include "theme/icon.h"

#include <QColor>
#include <QFont>
#include <QIcon>
#include <QList>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>

class QAbstractButton;
class QAbstractScrollArea;
class QHBoxLayout;
class QLabel;
class QPainter;
class QRectF;
class QVBoxLayout;

namespace tavrin {

// The glyph in the colour, at two device pixels a point.
QIcon compositionGlyphIcon(Icon glyph, const QColor &color, int side = 16);
// The glyph of a node kind on cards and in the library.
Icon compositionNodeGlyph(const QString &kind);

// The editor's colours in the dark and light schemes.
struct CompositionColors {
    QColor text, muted, frame, line, bar, control, warning, success, accent, primary, onPrimary, violet, red, card;
    static CompositionColors of(const QWidget *context);
    // The accent of a catalogue category.
    QColor category(const QString &category) const;
};

QFont compositionFont(int size = 11, bool bold = false);

// A label in the editor style; the text is translated unless raw and is
// always shown as plain text.
QLabel *compositionText(const QString &text, QWidget *parent, int size = 11, bool bold = false, bool muted = false,
                        bool raw = false);
// Makes a label's text selectable by mouse once the pointer first enters
// it: until then it is measured and drawn as plain text, which a view of
// many selectable labels needs (a selectable label lays its text out as a
// document on every size query).
void selectableWhenPointed(QLabel *label);
// A text button with a 14 px glyph, at least 30 high; disabled without an
// action.
QAbstractButton *compositionButton(const QString &label, Icon glyph, std::function<void()> action,
                                   QWidget *parent, bool primary = false);
// A 16 px glyph button with a translated tool tip, at least 28 by 28.
QAbstractButton *compositionIconButton(const QString &tooltip, Icon glyph, std::function<void()> action,
                                       QWidget *parent);
// Restyles a button made by the two functions above (after a scheme change
// or a primary switch).
void restyleCompositionButton(QAbstractButton *button, bool primary);

// Paints a look that many controls share (the same text at the same size)
// from a picture drawn once and kept in the application's pixmap cache.
// The look's key names everything the picture shows; the picture is drawn
// on the background given (opaque ones are copied instead of blended).
void paintCompositionLook(QPainter &painter, const QRect &box, const QString &look, const QColor &background, qreal ratio,
                          const std::function<void(QPainter &, const QRect &)> &draw);


// Draws the box as QPainter::drawRoundedRect with a radius of 5 does,
// antialiased, filled with the fill and outlined in 1 px of the line. On
// a painter that only translates, with an opaque fill, a large box has the
// rounded ring along its edges drawn so and its inside, covered whole,
// filled plainly: an antialiased fill costs each pixel of a tall box.
void paintCompositionRoundedBox(QPainter &painter, const QRectF &box, const QColor &fill, const QColor &line);

// A box on the frame colour with a line-coloured rounded border.
class CompositionFramedBox : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent *event) override;
};

// A section's 40 px bar on the bar colour, added to the column; its row
// takes the bar's contents.
QHBoxLayout *compositionSectionBar(QVBoxLayout *column, QWidget *parent);

// Makes the owner a vertical scroll area over one column with the margin
// given, the editor's frame showing through; returns the column.
QVBoxLayout *compositionScrollingColumn(QWidget *owner, int margin);

// Keeps the room of a scroll area's vertical bar whether the bar shows or
// not, so that content growing past the view (or shrinking back) never
// changes the view's width: a width change lays out and paints every
// control inside it again. The bar shows only while there is something to
// scroll.
void keepScrollBarRoom(QAbstractScrollArea *scroll);

} // namespace tavrin
