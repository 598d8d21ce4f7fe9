#include "app/modules/home/views/full_desktop_quant_dashboard/quant_dashboard_glyph.h"

#include "app/widgets/icons/box_icon_catalogue.h"

#include <QHash>

#include <array>

namespace tavrin {

namespace {

// The catalogue's icon of each glyph, in the order of the enum.
constexpr std::array kQuantDashboardIcons{
    Icon::storefront,
    Icon::settings,
    Icon::dashboardCustomize,
    Icon::playCircle,
    Icon::monitorHeart,
    Icon::storage,
    Icon::chart,
    Icon::plus,
    Icon::upload,
    Icon::download,
    Icon::cloudUpload,
    Icon::more,
    Icon::play,
    Icon::edit,
    Icon::rename,
    Icon::dashboardRemove,
    Icon::tree,
    Icon::code,
    Icon::dashboardTune,
    Icon::chart,
    Icon::check,
    Icon::dashboardHistory,
    Icon::stop,
    Icon::dashboardRefresh,
    Icon::dashboardWallet,
    Icon::bank,
    Icon::payments,
    Icon::trendingUp,
    Icon::dashboardLock,
    Icon::snowflake,
};
static_assert(kQuantDashboardIcons.size() == std::size_t(QuantDashboardGlyph::snowflake) + 1,
              "an icon for each dashboard glyph");

} // namespace

QuantDashboardGlyph sectionGlyph(QuantSectionIcon icon)
{
    switch (icon) {
    case QuantSectionIcon::storefront:
        return QuantDashboardGlyph::storefront;
    case QuantSectionIcon::settings:
        return QuantDashboardGlyph::settings;
    case QuantSectionIcon::dashboardCustomize:
        return QuantDashboardGlyph::dashboardCustomize;
    case QuantSectionIcon::playCircle:
        return QuantDashboardGlyph::playCircle;
    case QuantSectionIcon::monitorHeart:
        return QuantDashboardGlyph::monitorHeart;
    case QuantSectionIcon::storage:
        return QuantDashboardGlyph::storage;
    }
    return QuantDashboardGlyph::settings;
}

QIcon quantDashboardIcon(QuantDashboardGlyph glyph, const QColor &color, int size)
{
    // Every section switch builds its panels' buttons again, each asking for
    // the same few glyphs in the palette's colours: each is painted once.
    // Icons live on the UI thread only; the palettes give a few dozen
    // colours, and the bound keeps a stray one from growing the table.
    static QHash<quint64, QIcon> painted;
    const quint64 key = quint64(color.rgba()) | quint64(quint16(size)) << 32 | quint64(quint8(glyph)) << 48;
    if (const auto found = painted.constFind(key); found != painted.cend())
        return *found;
    if (painted.size() >= 1024)
        painted.clear();
    return painted.insert(key, boxIcon(kQuantDashboardIcons[std::size_t(glyph)], color, size)).value();
}

} // namespace tavrin
