#pragma once

#include "app/widgets/chart/tabular_text.h"

#include <QColor>
#include <QFont>
#include <QPixmap>
#include <QRectF>
#include <QString>
#include <QStringView>

#include <array>
#include <memory>

class QPainter;

namespace tavrin {

// The frames of a rolling number each show another text, so a picture of
// the whole line is never copied; its pieces (each digit, each run of
// other characters) come back at the same places frame after frame. Each
// piece is drawn once into a picture at each place it takes (a digit with
// the nine others, on one strip, where the roll will count through them),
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
    // A piece's picture: its part of a strip drawn at once (in the strip's
    // device pixels).
    struct Picture {
        QPixmap strip;
        QRectF source;
    };

private:
    void keepLook(const TabularText &line, const QColor &ink, qreal ratio, int height);
    // The piece's picture as kept (drawn first if need be): valid until a
    // picture is next kept.
    const Picture &picture(const TabularText &line, QStringView piece, qreal cell, int offset, qreal ratio, int height);

    // The looks last drawn in and their pictures, the latest first.
    struct Held {
        QFont font;
        QRgb ink = 0;
        qreal ratio = 0;
        int height = -1;
        std::shared_ptr<Pictures> pictures;
    };
    Pictures *pictures() const { return looks_.front().pictures.get(); }
    std::array<Held, 3> looks_;
    int picturesDrawn_ = 0;
};

} // namespace tavrin
