/*
 * Draws one chart glyph in the middle of a button and repaints it when the glyph or the hover
 * state changes.
 */
#include "app/modules/home/widgets/chart/chart_icon_button.h"

#include "app/widgets/desktop_kit/full_desktop_palette.h"

#include <QPainter>

namespace tavrin {

ChartIconButton::ChartIconButton(ChartGlyph glyph, QWidget *parent) : QAbstractButton(parent), glyph_(glyph)
{
    setCursor(Qt::PointingHandCursor);
    // Makes Qt repaint on enter and leave, which paintEvent needs because it picks the colour from
    // underMouse().
    setAttribute(Qt::WA_Hover);
}

void ChartIconButton::setGlyph(ChartGlyph glyph)
{
    glyph_ = glyph;
    update();
}

void ChartIconButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QRectF box((width() - iconSize) / 2.0, (height() - iconSize) / 2.0, iconSize, iconSize);
    paintChartGlyph(painter, box, glyph_,
                    underMouse() ? FullDesktopPalette::text(this) : FullDesktopPalette::muted(this));
}

} // namespace tavrin
