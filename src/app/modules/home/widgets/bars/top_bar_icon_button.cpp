/*
 * Paints a fixed-size tool button entirely by hand from its face, its active and dot flags and the
 * pointer's position. The setters only store a flag and ask for a repaint; the colours are worked
 * out during painting, so they follow the palette then in effect.
 */
#include "app/modules/home/widgets/bars/top_bar_icon_button.h"

#include "app/widgets/desktop_kit/full_desktop_palette.h"
#include "app/widgets/desktop_kit/tinted_icon.h"

#include <QPainter>

namespace tavrin {

namespace {

constexpr int side = 32;
constexpr int glyphSide = 18;
constexpr int dotSide = 7;

} // namespace

TopBarIconButton::TopBarIconButton(Face face, QWidget *parent) : QToolButton(parent), face_(std::move(face))
{
    setFixedSize(side, side);
    setCursor(Qt::PointingHandCursor);
    // Has Qt repaint the button when the pointer enters or leaves, which the underMouse() checks
    // rely on.
    setAttribute(Qt::WA_Hover);
}

void TopBarIconButton::setActive(bool active)
{
    active_ = active;
    update();
}

void TopBarIconButton::setDot(bool dot)
{
    dot_ = dot;
    update();
}

QColor TopBarIconButton::glyphColor() const
{
    // Active outranks hover, so the accent stays while the pointer is over the button.
    if (active_)
        return QColor::fromRgba(FullDesktopPalette::isDark(this) ? activeDark : activeLight);
    return underMouse() ? FullDesktopPalette::text(this) : FullDesktopPalette::muted(this);
}

// The base class isn't called, so QToolButton's own frame, icon and text don't appear.
void TopBarIconButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (underMouse() || active_) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(FullDesktopPalette::selected(this));
        painter.drawRoundedRect(QRectF(rect()), 6, 6);
    }
    const QRectF box((width() - glyphSide) / 2.0, (height() - glyphSide) / 2.0, glyphSide, glyphSide);
    const QColor color = glyphColor();
    if (const QIcon *icon = std::get_if<QIcon>(&face_))
        painter.drawPixmap(box.topLeft(), tintedIcon(*icon, QSize(glyphSide, glyphSide), color, devicePixelRatioF()));
    else
        paintDesktopBarGlyph(painter, box, std::get<Icon>(face_), color);
    if (dot_) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor::fromRgba(dotColor));
        // Drawn last to lie over the glyph; in the 32 px button it spans 21 to 28 px across and 4
        // to 11 px down.
        painter.drawEllipse(QRectF(width() - dotSide - 4, 4, dotSide, dotSide));
    }
}

} // namespace tavrin
