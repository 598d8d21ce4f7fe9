/*
 * Paints an optional rounded background and a centred icon from the look its owner supplies. The
 * setters replace the stored values and ask for a repaint.
 */
#include "app/widgets/media/glyph_button.h"

#include "app/widgets/icons/box_icon_catalogue.h"
#include "app/widgets/theme/color_scheme_extension.h"

#include <QPainter>
#include <QPainterPath>

namespace tavrin {

GlyphButton::Look GlyphButton::titleBarLook(const QWidget *context, int glyphSide)
{
    // The colour is read once, here, so the owner has to ask for a new look after a theme change.
    // The transparent background also means a press shows no shade.
    return {Qt::transparent, ColorSchemeExtension::onSurfaceColor(context), 40, glyphSide, 12};
}

GlyphButton::GlyphButton(Icon glyph, Look look, QWidget *parent)
    : QAbstractButton(parent), glyph_(glyph), look_(look)
{
    setCursor(Qt::PointingHandCursor);
    // The button is reached with the Tab key, but a click does not move the focus to it.
    setFocusPolicy(Qt::TabFocus);
    setFixedSize(look_.side, look_.side);
}

void GlyphButton::setGlyph(Icon glyph)
{
    glyph_ = glyph;
    update();
}

void GlyphButton::setLook(Look look)
{
    look_ = look;
    setFixedSize(look_.side, look_.side);
    update();
}

void GlyphButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (look_.background.alpha() > 0) {
        QPainterPath shape;
        shape.addRoundedRect(QRectF(rect()), look_.radius, look_.radius);
        QColor fill = look_.background;
        // A press adds 0.2 to the opacity, capped at 1: 0.5 becomes 0.7, while an opaque fill
        // looks the same.
        if (isDown())
            fill.setAlphaF(std::min(1.0, fill.alphaF() + 0.2));
        painter.fillPath(shape, fill);
    }
    const qreal inset = (look_.side - look_.glyphSide) / 2.0;
    paintBoxIcon(painter, QRectF(inset, inset, look_.glyphSide, look_.glyphSide), glyph_, look_.glyph);
}

} // namespace tavrin
