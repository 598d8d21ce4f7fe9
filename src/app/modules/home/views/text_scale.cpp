/*
 * Scales fonts from a base size stored on each widget as a property, so repeated calls do not
 * compound. Views without a font of their own are skipped and follow their parent's.
 */
#include "app/modules/home/views/text_scale.h"

#include <QVariant>
#include <QWidget>

namespace tavrin {

namespace {

const char *const basePixelSize = "tavrinTextBasePixelSize";
const char *const basePointSize = "tavrinTextBasePointSize";

void scale(QWidget &widget, double factor)
{
    QFont font = widget.font();
    // Recorded once only: a 12 pixel font goes to 18 at 1.5, then to 15 at 1.25, not 23.
    if (!widget.property(basePixelSize).isValid() && !widget.property(basePointSize).isValid()) {
        if (font.pixelSize() > 0)
            widget.setProperty(basePixelSize, font.pixelSize());
        else
            widget.setProperty(basePointSize, font.pointSizeF());
    }
    if (const QVariant pixels = widget.property(basePixelSize); pixels.isValid())
        font.setPixelSize(qMax(1, qRound(pixels.toInt() * factor)));
    else
        font.setPointSizeF(widget.property(basePointSize).toDouble() * factor);
    widget.setFont(font);
}

} // namespace

void applyTextScale(QWidget &root, double factor)
{
    scale(root, factor);
    const QList<QWidget *> children = root.findChildren<QWidget *>();
    for (QWidget *child : children)
        if (child->testAttribute(Qt::WA_SetFont))
            scale(*child, factor);
}

} // namespace tavrin
