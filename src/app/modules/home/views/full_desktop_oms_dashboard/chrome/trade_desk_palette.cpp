/*
 * Gives the trade panels their colours by passing each role on to FullDesktopPalette for the given
 * widget. It stores no colour, so painting code that asks again after a theme change gets the
 * current one.
 */
#include "app/modules/home/views/full_desktop_oms_dashboard/chrome/trade_desk_palette.h"

#include "app/widgets/desktop_kit/full_desktop_palette.h"
#include "theme/desktop_role_colors.h"

namespace tavrin {

// gain and loss have no named function to forward to and pick their role by member pointer.
QColor TradeDeskPalette::gain(const QWidget *context) { return FullDesktopPalette::role(&DesktopRoleColors::gain, context); }

QColor TradeDeskPalette::loss(const QWidget *context) { return FullDesktopPalette::role(&DesktopRoleColors::loss, context); }

// The roles the desk shares with the rest of the full desktop.
QColor TradeDeskPalette::accent(const QWidget *context) { return FullDesktopPalette::blue(context); }

QColor TradeDeskPalette::text(const QWidget *context) { return FullDesktopPalette::text(context); }

QColor TradeDeskPalette::muted(const QWidget *context) { return FullDesktopPalette::muted(context); }

QColor TradeDeskPalette::line(const QWidget *context) { return FullDesktopPalette::line(context); }

QColor TradeDeskPalette::panel(const QWidget *context) { return FullDesktopPalette::panel(context); }

QColor TradeDeskPalette::selectedTab(const QWidget *context) { return FullDesktopPalette::selected(context); }

QColor TradeDeskPalette::direction(bool up, const QWidget *context) { return up ? gain(context) : loss(context); }

QString TradeDeskPalette::colorRule(const QColor &color)
{
    // HexRgb leaves out the alpha, so a half transparent red still gives "color: #ff0000;" and is
    // drawn opaque.
    return QStringLiteral("color: %1;").arg(color.name(QColor::HexRgb));
}

} // namespace tavrin
