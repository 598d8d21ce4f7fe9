#pragma once

#include "app/widgets/chart/tabular_text.h"

#include <QColor>
#include <QFont>
#include <QPixmap>
#include <QRectF>
#include <QString>
#include <QStringView>

#include <cstddef>
#include <functional>
#include <unordered_map>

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
    // Looks a piece up by a view of it, without making a string of the view.
    struct PieceHash {
        using is_transparent = void;
        std::size_t operator()(QStringView text) const noexcept { return qHash(text); }
    };
    // A piece's pictures by how far into its first device pixel it starts,
    // in 64ths.
    using Places = std::unordered_map<int, QPixmap>;

    void keepLook(const TabularText &line, const QColor &ink, qreal ratio, int height);
    const QPixmap &picture(const TabularText &line, QStringView piece, qreal cell, int offset, qreal ratio,
                           int height);

    std::unordered_map<QString, Places, PieceHash, std::equal_to<>> pictures_;
    qsizetype pictureCount_ = 0;
    // The look the kept pictures were drawn in.
    QFont font_;
    QRgb ink_ = 0;
    qreal ratio_ = 0;
    int height_ = -1;
    int picturesDrawn_ = 0;
};

} // namespace tavrin
