#pragma once

#include "app/widgets/chart/tabular_text.h"

#include <QColor>
#include <QFont>
#include <QPixmap>
#include <QRectF>
#include <QString>
#include <QStringView>

#include <memory>

class QPainter;

namespace tavrin {

// The frames of a rolling number each show another text, so a picture of
// the whole line is never copied; its pieces (each digit, each run of
// other characters) come back at the same places frame after frame. Each
// piece is drawn once into a picture of its own at each place it takes,
// and copied from then on: copying a picture costs less than drawing its
// glyphs again. What shows is the line as drawn at once, in the ink.
//
// The pictures of one look (font, ink, pixel ratio, height) are shared by
// every number drawn in it on the thread: a table's column of figures, or
// a row of figures in one style, shows the same digits at the same places
// within their pixels, and each is drawn once for all of them.
class NumberRollPieces {
public:
    NumberRollPieces();
    ~NumberRollPieces();
    NumberRollPieces(const NumberRollPieces &) = delete;
    NumberRollPieces &operator=(const NumberRollPieces &) = delete;

    // Draws the text as the line draws it in the box, at its alignment and
    // in the ink; pieces wholly outside `visible` (when given) are left out,
    // as the line leaves them out. Only the painter's device pixels whole
    // take pictures (else the line is drawn as is).
    void draw(QPainter &painter, const QRectF &box, const TabularText &line, Qt::Alignment alignment,
              const QColor &ink, const QString &text, const QRectF &visible = QRectF());
    // How many pictures of pieces this number has drawn (a picture another
    // number of its look drew first is not drawn again).
    int picturesDrawn() const noexcept { return picturesDrawn_; }

    // The pictures kept for one look.
    class Pictures;

private:
    void keepLook(const TabularText &line, const QColor &ink, qreal ratio, int height);
    QPixmap picture(const TabularText &line, QStringView piece, qreal cell, int offset, qreal ratio, int height);

    std::shared_ptr<Pictures> pictures_;
    // The look the pictures in hand were drawn in.
    QFont font_;
    QRgb ink_ = 0;
    qreal ratio_ = 0;
    int height_ = -1;
    int picturesDrawn_ = 0;
};

} // namespace tavrin
