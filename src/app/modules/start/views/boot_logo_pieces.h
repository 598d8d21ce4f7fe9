#pragma once

#include <QPixmap>
#include <QRectF>

#include <array>

class QPainter;

namespace tavrin {

struct BootAnimationFrame;

// The brand logo of the boot animation: four image pieces on a 351 x 405
// grid scaled to a 97.07 x 112 box, revealed, faded and slid in by the
// frame, with a bright pass of the whole logo over them at the end.
class BootLogoPieces {
public:
    static constexpr double boxHeight = 112;
    static constexpr double factor = boxHeight / 405;
    static constexpr double boxWidth = 351 * factor;

    BootLogoPieces();

    // Paints the logo with its box's top left corner at the painter's origin.
    void paint(QPainter &painter, const BootAnimationFrame &frame) const;

private:
    enum class Reveal { none, vertical, horizontal };
    struct Piece {
        QPixmap image;
        QRectF box; // in the logo box
    };

    static void paintPiece(QPainter &painter, const Piece &piece, Reveal reveal, double fraction, double opacity,
                           double offsetX);
    const QPixmap &wholeLogo(double devicePixelRatio) const;

    std::array<Piece, 4> pieces_;
    mutable QPixmap whole_;
};

} // namespace tavrin
