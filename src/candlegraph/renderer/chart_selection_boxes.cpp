/*
 * Computes the outlines and text positions of the selection's labels from plain numbers, without
 * painting or keeping state. The caller measures the text first, and the padding is added here.
 */
#include "candlegraph/renderer/chart_selection_boxes.h"

#include <algorithm>

namespace tavrin {

SelectionBox crossPriceBox(bool right, double viewWidth, double y, QSizeF text)
{
    const double w = text.width();
    const double h = text.height();
    // The body reaches 3 beyond the text above and below. With viewWidth 400 and a text of 40 by
    // 12, the right box has its tip at 346, its text from 354 to 394 and its edge at 398.
    const double r = h / 2 + 3;
    if (right) {
        const double x0 = viewWidth - w - 14;
        return {QPolygonF({{x0, y},
                           {x0 + 3, y + r},
                           {viewWidth - 2, y + r},
                           {viewWidth - 2, y - r},
                           {x0 + 3, y - r},
                           {x0, y}}),
                {x0 + 8, y - h / 2}};
    }
    return {QPolygonF({{1, y - r}, {1, y + r}, {w + 10, y + r}, {w + 13, y}, {w + 10, y - r}, {1, y - r}}),
            {6, y - h / 2}};
}

SelectionBox crossDateBox(double x, double viewWidth, double bandTop, double dateWidth, double height)
{
    const double half = dateWidth / 2;
    double centre = x;
    // Near an edge the box stops following x. With dateWidth 60 in a view of 400, x = 69 gives
    // centre 36 and a box from 1 to 71, while x = 70 is already centred on itself.
    if (x < dateWidth + 10)
        centre = half + 6;
    else if (viewWidth - x < dateWidth + 10)
        centre = viewWidth - half - 6;
    const QRectF box(QPointF(centre - half - 5, bandTop), QPointF(centre + half + 5, bandTop + height));
    return {QPolygonF(box), {centre - half, bandTop}};
}

QRectF linePriceLabelRect(QPointF point, QSizeF text, double viewWidth, const QRectF &mainRect)
{
    const double bw = text.width() + 16;
    const double bh = text.height() + 12;
    double left = point.x() + 14;
    if (left + bw > viewWidth - 4)
        left = point.x() - 14 - bw;
    // The inner max keeps the upper bound from falling below 4, which std::clamp requires; a label
    // too wide for the view starts at 4.
    left = std::clamp(left, 4.0, std::max(viewWidth - bw - 4, 4.0));
    const double top =
        std::clamp(point.y() - bh / 2, mainRect.top() + 4, std::max(mainRect.bottom() - bh - 4, mainRect.top() + 4));
    return {left, top, bw, bh};
}

} // namespace tavrin
