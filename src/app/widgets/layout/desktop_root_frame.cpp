/*
 * Fills the window with a three-stop diagonal gradient and keeps the two orbs and the page placed
 * over it. Construction and resizes go through place(), which only computes positions;
 * construction and style changes go through applyTheme(), which recolours the orbs and asks for a
 * repaint. The gradient colours are not stored: paintEvent looks them up by the current brightness
 * each time.
 */
#include "app/widgets/layout/desktop_root_frame.h"

#include "app/widgets/layout/ambient_orb.h"
#include "app/widgets/theme/theme_scope.h"
#include "theme/desktop_role_colors.h"

#include <QEvent>
#include <QLinearGradient>
#include <QPainter>

#include <algorithm>

namespace tavrin {

namespace {

constexpr double kUpperOrbDiameter = 360;
constexpr double kLowerOrbDiameter = 420;

} // namespace

DesktopRootFrame::DesktopRootFrame(QWidget *page, QWidget *parent)
    : QWidget(parent),
      page_(page),
      upperOrb_(new AmbientOrb(kUpperOrbDiameter, this)),
      lowerOrb_(new AmbientOrb(kLowerOrbDiameter, this))
{
    // Qt may skip clearing the background before a paint, which holds because paintEvent fills the
    // whole rectangle.
    setAttribute(Qt::WA_OpaquePaintEvent);
    if (page_) {
        page_->setParent(this);
        // The orbs are already children by now, so the page has to be raised to lie above them.
        page_->raise();
    }
    applyTheme();
    place();
}

bool DesktopRootFrame::isDark() const
{
    return ThemeScope::of(this)->colorScheme.brightness() == Brightness::dark;
}

void DesktopRootFrame::applyTheme()
{
    const DesktopRoleColors &roles = desktopRoleColors(isDark() ? Brightness::dark : Brightness::light);
    upperOrb_->setColor(QColor::fromRgba(roles.upperGlow));
    lowerOrb_->setColor(QColor::fromRgba(roles.lowerGlow));
    update();
}

// At 1000 by 800 the upper orb starts at x = 1000 + 80 - 360 = 720 and the lower one at y = 800 +
// 140 - 420 = 520.
void DesktopRootFrame::place()
{
    // Upper orb: top edge 120 above the window, right edge 80 beyond it.
    upperOrb_->move(int(width() + 80 - kUpperOrbDiameter), -120);
    // Lower orb: left edge 120 beyond the window, bottom edge 140 below it.
    lowerOrb_->move(-120, int(height() + 140 - kLowerOrbDiameter));
    // The pointer turns null by itself when the page is deleted elsewhere; the orbs are still
    // placed.
    if (!page_)
        return;
    const QRect inside = rect().marginsRemoved(QMargins(padding, padding, padding, padding));
    const int room = std::max(0, inside.width());
    const int pageWidth = std::min(room, maximumPageWidth);
    // A frame 2000 wide leaves 1984 of room, so the page takes 1920 and starts at 8 + 64 / 2 = 40.
    // Below 16 wide the room is held at 0 rather than going negative.
    page_->setGeometry(inside.left() + (room - pageWidth) / 2, inside.top(), pageWidth, std::max(0, inside.height()));
}

void DesktopRootFrame::resizeEvent(QResizeEvent *event)
{
    place();
    QWidget::resizeEvent(event);
}

void DesktopRootFrame::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::StyleChange)
        applyTheme();
    QWidget::changeEvent(event);
}

void DesktopRootFrame::paintEvent(QPaintEvent *)
{
    const auto &colours = desktopRoleColors(isDark() ? Brightness::dark : Brightness::light).backdrop;
    QLinearGradient backdrop(rect().topLeft(), rect().bottomRight());
    backdrop.setColorAt(0, QColor::fromRgba(colours[0]));
    backdrop.setColorAt(0.5, QColor::fromRgba(colours[1]));
    backdrop.setColorAt(1, QColor::fromRgba(colours[2]));
    QPainter painter(this);
    painter.fillRect(rect(), backdrop);
}

} // namespace tavrin
