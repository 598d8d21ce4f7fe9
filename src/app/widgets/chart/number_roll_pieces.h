#pragma once

#include "app/widgets/chart/tabular_text.h"

#include <QColor>
#include <QFont>
#include <QPixmap>
#include <QRectF>
#include <QString>
#include <QStringView>

#include <vector>

class QPainter;

namespace tavrin {

// The frames of a rolling number each show another text, so a picture of
// the whole line is never copied; its pieces (each digit, each run of
// other characters) come back at the same places frame after frame. Each
// piece is drawn once into a picture of its own at each place it takes,
// and copied from then on: copying a picture costs less than drawing its
// glyphs again. What shows is the line as drawn at once, in the ink.
class NumberRollPieces {
public:
    // Draws the text as the line draws it in the box, at its alignment and
    // in the ink; pieces wholly outside `visible` (when given) are left out,
    // as the line leaves them out. Only the painter's device pixels whole
    // take pictures (else the line is drawn as is).
    void draw(QPainter &painter, const QRectF &box, const TabularText &line, Qt::Alignment alignment,
              const QColor &ink, const QString &text, const QRectF &visible = QRectF());
    // How many pictures of pieces have been drawn.
    int picturesDrawn() const noexcept { return picturesDrawn_; }

private:
    void keepLook(const TabularText &line, const QColor &ink, qreal ratio, int height);
    const QPixmap &picture(const TabularText &line, QStringView piece, qreal cell, int offset, qreal ratio,
                           int height);
    // A piece at a place, as one word: a single character (nearly every
    // piece: a digit, a point, a comma) by its code, a longer run by its
    // hash (its text is then compared too), with how far into its first
    // device pixel it starts, in 64ths.
    static quint64 keyOf(QStringView piece, int offset);

    // The pictures kept, with their words side by side: a paint looks up
    // each of its pieces in a few lines of memory, where a table of texts
    // (each number's own, cold by its next frame) cost a cache miss at
    // every step.
    std::vector<quint64> keys_;
    struct Kept {
        QString run; // empty for a single character
        QPixmap picture;
    };
    std::vector<Kept> kept_;
    // The look the kept pictures were drawn in.
    QFont font_;
    QRgb ink_ = 0;
    qreal ratio_ = 0;
    int height_ = -1;
    int picturesDrawn_ = 0;
};

} // namespace tavrin
