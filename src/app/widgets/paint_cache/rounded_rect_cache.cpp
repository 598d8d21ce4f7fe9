/*
 * Paints rounded boxes from kept pictures, or directly in narrow strips. drawCachedRoundedRect()
 * rounds the box's measures to quarter pixels, looks the key up in the calling thread's store and,
 * on a miss, lets drawBandedRoundedRect() paint the picture to keep. What the key cannot describe,
 * such as a scaled painter or a dashed outline, goes to drawDirectly().
 */
#include "app/widgets/paint_cache/rounded_rect_cache.h"

#include <QHash>
#include <QImage>
#include <QPainter>

#include <cmath>

namespace tavrin {

namespace {

// The pictures kept, in bytes; the cache starts again when it would hold
// more (a panel's boxes take a few hundred kilobytes).
constexpr qsizetype keptBytesAtMost = 8 * 1024 * 1024;

// Lengths in quarters of a pixel.
int quarters(double length)
{
    // Whole numbers make usable keys: 10.0 and 10.1 both give 40 and share a picture, at most an
    // eighth of a pixel off.
    return int(std::lround(length * 4));
}

struct BoxKey {
    int width;
    int height;
    int offsetX; // of the box within its first pixel
    int offsetY;
    int radius;
    QRgb fill;
    // Tells no fill from a fully transparent black one, as both have 0 in `fill`.
    bool filled;
    QRgb outline;
    int outlineWidth; // -1: no outline

    friend bool operator==(const BoxKey &, const BoxKey &) = default;
    friend size_t qHash(const BoxKey &key, size_t seed)
    {
        return qHashMulti(seed, key.width, key.height, key.offsetX, key.offsetY, key.radius, key.fill, key.filled,
                          key.outline, key.outlineWidth);
    }
};

struct KeptBoxes {
    QHash<BoxKey, QImage> pictures;
    qsizetype bytes = 0;
};

KeptBoxes &kept()
{
    // Each thread keeps its own: a worker drawing cards shares nothing.
    static thread_local KeptBoxes boxes;
    return boxes;
}

void drawDirectly(QPainter &painter, const QRectF &rect, double radius, const QColor &fill, const QPen &outline)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(outline);
    painter.setBrush(fill.isValid() ? QBrush(fill) : QBrush(Qt::NoBrush));
    painter.drawRoundedRect(rect, radius, radius);
    painter.restore();
}

} // namespace

void drawBandedRoundedRect(QPainter &painter, const QRectF &rect, double radius, const QColor &fill, const QPen &outline)
{
    const double ratio = painter.device() ? painter.device()->devicePixelRatio() : 1.0;
    // 30 device lines in logical units: 15 at ratio 2.
    const double band = 30 / ratio;
    const double margin = outline.style() == Qt::NoPen ? 1 : std::ceil(outline.widthF()) + 1;
    for (double top = std::floor(rect.top() - margin); top < rect.bottom() + margin; top += band) {
        painter.save();
        // Intersecting keeps the caller's own clip. The restore after each band is needed too, or
        // the next band would be cut by this one and come out empty.
        painter.setClipRect(QRectF(rect.left() - margin, top, rect.width() + 2 * margin, band), Qt::IntersectClip);
        drawDirectly(painter, rect, radius, fill, outline);
        painter.restore();
    }
}

void drawCachedRoundedRect(QPainter &painter, const QRectF &rect, double radius, const QColor &fill,
                           const QPen &outline)
{
    if (rect.isEmpty())
        return;
    const QTransform transform = painter.deviceTransform();
    const bool plainOutline = outline.style() == Qt::NoPen || outline.style() == Qt::SolidLine;
    if (transform.type() > QTransform::TxTranslate || !plainOutline || outline.brush().style() > Qt::SolidPattern) {
        drawDirectly(painter, rect, radius, fill, outline);
        return;
    }
    const bool stroked = outline.style() != Qt::NoPen;
    // Half the outline lies outside the box, plus a pixel for the soft edge: a width of 3 gives 2
    // + 1 = 3. A hairline of width 0 counts as 1.
    const double margin = std::ceil(stroked ? std::max(1.0, outline.widthF()) / 2 : 0) + 1;
    // Whole device pixels from here, so the picture is copied, not resampled.
    const QRectF device = rect.translated(transform.dx(), transform.dy());
    // With a margin of 1, a box at 10.25 gets its picture at 9 and lies 1.25 inside it, kept as 5
    // quarters.
    const double left = std::floor(device.left() - margin);
    const double top = std::floor(device.top() - margin);
    const BoxKey key{quarters(rect.width()),
                     quarters(rect.height()),
                     quarters(device.left() - left),
                     quarters(device.top() - top),
                     quarters(radius),
                     fill.isValid() ? fill.rgba() : 0,
                     fill.isValid(),
                     stroked ? outline.color().rgba() : 0,
                     stroked ? quarters(outline.widthF()) : -1};
    KeptBoxes &boxes = kept();
    auto found = boxes.pictures.constFind(key);
    if (found == boxes.pictures.cend()) {
        // Built from the key rather than from `rect`, so the picture suits every box that shares
        // the key.
        const QRectF box(key.offsetX / 4.0, key.offsetY / 4.0, key.width / 4.0, key.height / 4.0);
        QImage picture(int(std::ceil(box.right() + margin)), int(std::ceil(box.bottom() + margin)),
                       QImage::Format_ARGB32_Premultiplied);
        picture.fill(Qt::transparent);
        {
            // Ends with its block, before the picture is moved into the store.
            QPainter onPicture(&picture);
            drawBandedRoundedRect(onPicture, box, key.radius / 4.0, fill, outline);
        }
        if (boxes.bytes + picture.sizeInBytes() > keptBytesAtMost) {
            // Everything goes at once, without regard to use. A single picture above the limit is
            // still kept, until the next miss.
            boxes.pictures.clear();
            boxes.bytes = 0;
        }
        boxes.bytes += picture.sizeInBytes();
        found = boxes.pictures.insert(key, std::move(picture));
    }
    // The painter adds its translation again, which lands the picture on whole device pixels.
    painter.drawImage(QPointF(left - transform.dx(), top - transform.dy()), found.value());
}

} // namespace tavrin
