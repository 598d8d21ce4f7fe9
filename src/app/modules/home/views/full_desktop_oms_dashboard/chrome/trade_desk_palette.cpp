#include "app/modules/home/views/full_desktop_oms_dashboard/chrome/trade_desk_palette.h"

#include "app/widgets/desktop_kit/full_desktop_palette.h"

namespace tavrin {

namespace {

QColor pick(const QWidget *context, QRgb dark, QRgb light)
{
    return QColor::fromRgb(FullDesktopPalette::isDark(context) ? dark : light);
}

} // namespace

QColor TradeDeskPalette::gain(const QWidget *context) { return pick(context, 0x00D58A, 0x00865F); }

QColor TradeDeskPalette::loss(const QWidget *context) { return pick(context, 0xFF5963, 0xD63E4D); }

QColor TradeDeskPalette::accent(const QWidget *context) { return pick(context, 0x14A9FF, 0x087FC4); }

QColor TradeDeskPalette::text(const QWidget *context) { return pick(context, 0xE6EDF5, 0x1D2938); }

QColor TradeDeskPalette::muted(const QWidget *context) { return pick(context, 0x95A4B5, 0x657589); }

QColor TradeDeskPalette::line(const QWidget *context) { return pick(context, 0x233142, 0xD5DEE8); }

QColor TradeDeskPalette::panel(const QWidget *context) { return pick(context, 0x0C1520, 0xFFFFFF); }

QColor TradeDeskPalette::selectedTab(const QWidget *context) { return pick(context, 0x13243A, 0xE5F2FC); }

QColor TradeDeskPalette::direction(bool up, const QWidget *context) { return up ? gain(context) : loss(context); }

QString TradeDeskPalette::colorRule(const QColor &color)
{
    return QStringLiteral("color: %1;").arg(color.name(QColor::HexRgb));
}

} // namespace tavrin
