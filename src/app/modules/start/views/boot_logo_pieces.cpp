/*
 * Loads the four logo images with their boxes and draws them for a given animation frame. The
 * frame supplies the phases; painting turns them into clips, opacities and offsets. For the bright
 * pass, the pieces are also composed into one cached pixmap, which is built when first needed and
 * rebuilt when the device pixel ratio changes.
 */
#include "app/modules/start/views/boot_logo_pieces.h"

#include "app/modules/start/controllers/boot_animation_frame.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

// The images live in the widgets library; a static library's resources are
// registered by hand.
static void initStartAssets()
{
    // The macro must be used outside any namespace, which is why this helper is a global function.
    Q_INIT_RESOURCE(start_assets);
}

namespace tavrin {

namespace {

enum PieceIndex { verticalBar, horizontalBar, rightArrow, leftArrow };

// Converts grid units to logo box units: the vertical bar's 106 x 404 becomes about 29.3 x 111.7.
QRectF onGrid(double left, double top, double width, double height)
{
    const double f = BootLogoPieces::factor;
    return QRectF(left * f, top * f, width * f, height * f);
}

double unit(double value) { return std::clamp(value, 0.0, 1.0); }

} // namespace

BootLogoPieces::BootLogoPieces()
{
    // Must come before the pixmaps below, whose paths point into these resources.
    initStartAssets();
    const auto image = [](const char *name) {
        return QPixmap(QStringLiteral(":/assets/images/") + QLatin1String(name));
    };
    pieces_[verticalBar] = {image("boot_logo_vertical_bar.png"), onGrid(0, 0, 106, 404)};
    pieces_[horizontalBar] = {image("boot_logo_horizontal_bar.png"), onGrid(4, 0, 347, 110)};
    pieces_[rightArrow] = {image("boot_logo_arrow_right_white.png"), onGrid(2, 163, 345, 153)};
    pieces_[leftArrow] = {image("boot_logo_arrow_left_cutout.png"), onGrid(37, 82, 224, 153)};
}

void BootLogoPieces::paint(QPainter &painter, const BootAnimationFrame &frame) const
{
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.setRenderHint(QPainter::Antialiasing);
    paintPiece(painter, pieces_[verticalBar], Reveal::vertical, frame.bars, 1, 0);
    paintPiece(painter, pieces_[horizontalBar], Reveal::horizontal, frame.bars, 1, 0);
    paintPiece(painter, pieces_[rightArrow], Reveal::none, 1, frame.rightArrow, frame.rightArrowOffset());
    paintPiece(painter, pieces_[leftArrow], Reveal::none, 1, frame.leftArrow, frame.leftArrowOffset());
    // At t = 0.78 the shine is 1 and the layer reaches its strongest opacity, 0.28. Using one
    // layer keeps overlapping pieces from being brightened twice.
    if (frame.shine() > 0) {
        // The pieces again, whole and in place, as one layer.
        painter.setOpacity(unit(frame.shine()) * 0.28);
        painter.drawPixmap(QRectF(0, 0, boxWidth, boxHeight), wholeLogo(painter.device()->devicePixelRatioF()),
                           QRectF());
    }
    painter.restore();
}

void BootLogoPieces::paintPiece(QPainter &painter, const Piece &piece, Reveal reveal, double fraction,
                                double opacity, double offsetX)
{
    painter.save();
    // Set before the translation, so the window stays at the piece's final place while the image
    // slides into it; the part still outside the box is cut off.
    painter.setClipRect(piece.box, Qt::IntersectClip);
    painter.translate(offsetX, 0);
    const double shown = unit(fraction);
    if (reveal == Reveal::vertical)
        painter.setClipRect(QRectF(piece.box.topLeft(), QSizeF(piece.box.width(), piece.box.height() * shown)),
                            Qt::IntersectClip);
    else if (reveal == Reveal::horizontal)
        painter.setClipRect(QRectF(piece.box.topLeft(), QSizeF(piece.box.width() * shown, piece.box.height())),
                            Qt::IntersectClip);
    // Multiplies the painter's current opacity instead of replacing it, so a fade set by the
    // caller still counts.
    painter.setOpacity(painter.opacity() * unit(opacity));
    painter.drawPixmap(piece.box, piece.image, QRectF());
    painter.restore();
}

const QPixmap &BootLogoPieces::wholeLogo(double devicePixelRatio) const
{
    if (whole_.isNull() || whole_.devicePixelRatio() != devicePixelRatio) {
        // Rounded up so that no edge is lost: at ratio 2 the 97.07 x 112 box needs 195 x 224
        // device pixels.
        const QSize size(int(std::ceil(boxWidth * devicePixelRatio)), int(std::ceil(boxHeight * devicePixelRatio)));
        whole_ = QPixmap(size);
        // Set before painting, so the pieces can be drawn with the same logical boxes as on
        // screen.
        whole_.setDevicePixelRatio(devicePixelRatio);
        whole_.fill(Qt::transparent);
        QPainter layer(&whole_);
        layer.setRenderHint(QPainter::SmoothPixmapTransform);
        for (const Piece &piece : pieces_)
            layer.drawPixmap(piece.box, piece.image, QRectF());
    }
    return whole_;
}

} // namespace tavrin
