/*
 * Paints one catalogue icon centred in a button, in a colour chosen by the tone at each paint.
 */
#include "app/widgets/chart/chart_icon_button.h"

#include "app/widgets/chart/indicator_editor_controls.h"
#include "app/widgets/desktop_kit/full_desktop_palette.h"
#include "app/widgets/icons/box_icon_catalogue.h"

#include <QPainter>

namespace tavrin {

ChartIconButton::ChartIconButton(Icon glyph, QWidget *parent) : QAbstractButton(parent), glyph_(glyph)
{
    setCursor(Qt::PointingHandCursor);
    // Makes Qt repaint when the pointer enters or leaves, which is when the underMouse() test in
    // paintEvent() changes its result.
    setAttribute(Qt::WA_Hover);
}

void ChartIconButton::setGlyph(Icon glyph)
{
    glyph_ = glyph;
    update();
}

void ChartIconButton::setTone(Tone tone)
{
    // Hosts give their tone on every refresh; only a change repaints.
    if (tone == tone_)
        return;
    tone_ = tone;
    update();
}

// Fixes the widget's size as well, so a layout can no longer stretch it; until this is called only
// the size hint asks for a square.
void ChartIconButton::setMetrics(int side, int glyphSize)
{
    side_ = side;
    glyphSize_ = glyphSize;
    setFixedSize(side, side);
    update();
}

void ChartIconButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // Centred by halves: side 30 with glyph 18 starts at 6, side 24 with glyph 15 at 4.5.
    const QRectF box((width() - glyphSize_) / 2.0, (height() - glyphSize_) / 2.0, glyphSize_, glyphSize_);
    QColor ink;
    switch (tone_) {
    case Tone::hover:
        ink = underMouse() ? FullDesktopPalette::text(this) : FullDesktopPalette::muted(this);
        break;
    case Tone::text:
        ink = FullDesktopPalette::text(this);
        break;
    case Tone::muted:
        ink = FullDesktopPalette::muted(this);
        break;
    case Tone::error:
        ink = IndicatorEditorControls::errorColor(this);
        break;
    }
    paintBoxIcon(painter, box, glyph_, ink);
}

} // namespace tavrin
