#pragma once

#include <QColor>
#include <QList>
#include <QPointF>

class QImage;

namespace tavrin {

// The equity line and the tint below it, written straight into an image's
// pixels column by column. The line of a long series zigzags through every
// device pixel column; the painter's stroker outlines each of its thousand
// segments and costs about a millisecond a frame, while the ink a round pen
// leaves in a column is a few vertical spans, found in microseconds.
//
// The line is given in the image's logical coordinates with its x never
// decreasing; the image is premultiplied ARGB and is drawn over (source
// over), in its own device pixel ratio. The area fills, in every column whose
// centre lies within the line's x range, the pixels whose centre is below the
// line down to `bottom`, as a filled outline without antialiasing would.
struct AssetsTrendInk {
    static constexpr int subColumns = 4;

    static void paint(QImage &image, const QList<QPointF> &line, double bottom, double penWidth, QColor lineColor,
                      QColor areaColor);
};

} // namespace tavrin
