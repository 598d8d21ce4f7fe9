/*
 * Scales the fonts of a widget tree by keeping each font's first seen size in dynamic properties
 * and computing later sizes from it. The factor itself is a property on the scaled root, which
 * textScaleOf finds by walking up the parents. Since sizes start from the stored base, factors do
 * not add up: a 10 pt font set to 1.5 and then to 2 becomes 15 pt and then 20 pt.
 */
#include "app/widgets/theme/text_scale.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFont>
#include <QVariant>
#include <QWidget>

namespace tavrin {

namespace {

const char *const scaleProperty = "tavrinTextScale";
const char *const basePixelSize = "tavrinTextBasePixelSize";
const char *const basePointSize = "tavrinTextBasePointSize";

// A QFont has either a pixel or a point size and reports -1 for the other. The unused property
// gets an invalid QVariant, which removes it, so applyBase finds at most one of the two.
void rememberBase(QWidget &widget, const QFont &font)
{
    widget.setProperty(basePixelSize, font.pixelSize() > 0 ? QVariant(font.pixelSize()) : QVariant());
    widget.setProperty(basePointSize, font.pixelSize() > 0 ? QVariant() : QVariant(font.pointSizeF()));
}

void applyBase(QWidget &widget, QFont font, double factor)
{
    // Pixel sizes are whole and must stay above 0: 13 px at 1.25 gives 16.25, set as 16, and a
    // tiny result is raised to 1.
    if (const QVariant pixels = widget.property(basePixelSize); pixels.isValid())
        font.setPixelSize(qMax(1, qRound(pixels.toInt() * factor)));
    else if (const QVariant points = widget.property(basePointSize); points.isValid())
        font.setPointSizeF(points.toDouble() * factor);
    widget.setFont(font);
}

bool hasBase(const QWidget &widget)
{
    return widget.property(basePixelSize).isValid() || widget.property(basePointSize).isValid();
}

} // namespace

double textScaleOf(const QWidget *widget)
{
    for (const QWidget *w = widget; w; w = w->parentWidget())
        if (const QVariant factor = w->property(scaleProperty); factor.isValid())
            return factor.toDouble();
    return 1.0;
}

// A factor of 1 leaves no property behind, so the detached widget still takes the factor of a
// scaled parent it is later put under.
void carryTextScale(QWidget &detached, const QWidget *from)
{
    if (const double factor = textScaleOf(from); factor != 1.0)
        detached.setProperty(scaleProperty, factor);
}

void applyTextScale(QWidget &root, double factor)
{
    root.setProperty(scaleProperty, factor);
    QList<QWidget *> widgets = root.findChildren<QWidget *>();
    widgets.prepend(&root);
    for (QWidget *widget : widgets) {
        // A widget without a font of its own inherits its parent's scaled one; calling setFont on
        // it would cut it off from that inheritance. The root is scaled in any case.
        if (widget != &root && !widget->testAttribute(Qt::WA_SetFont) && !hasBase(*widget))
            continue;
        if (!hasBase(*widget))
            rememberBase(*widget, widget->font());
        applyBase(*widget, widget->font(), factor);
    }
    // Views whose style sheets carry their text sizes restyle with the new factor.
    for (QWidget *widget : std::as_const(widgets)) {
        QEvent change(QEvent::StyleChange);
        QCoreApplication::sendEvent(widget, &change);
    }
}

} // namespace tavrin

namespace tavrin {

void previewTextScale(QWidget &inside, double factor)
{
    QWidget *root = inside.window();
    for (QWidget *w = &inside; w; w = w->parentWidget())
        if (w->property(scaleProperty).isValid()) {
            root = w;
            break;
        }
    applyTextScale(*root, factor);
}

} // namespace tavrin
