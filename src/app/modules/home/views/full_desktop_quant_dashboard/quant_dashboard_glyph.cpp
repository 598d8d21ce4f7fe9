#include "app/modules/home/views/full_desktop_quant_dashboard/quant_dashboard_glyph.h"

#include "app/widgets/icons/box_icon_catalogue.h"

#include <QHash>

namespace tavrin {

QIcon quantDashboardIcon(Icon glyph, const QColor &color, int size)
{
    // Every section switch builds its panels' buttons again, each asking for
    // the same few glyphs in the palette's colours: each is painted once.
    // Icons live on the UI thread only; the palettes give a few dozen
    // colours, and the bound keeps a stray one from growing the table.
    static QHash<quint64, QIcon> painted;
    const quint64 key = quint64(color.rgba()) | quint64(quint16(size)) << 32 | quint64(quint16(glyph)) << 48;
    if (const auto found = painted.constFind(key); found != painted.cend())
        return *found;
    if (painted.size() >= 1024)
        painted.clear();
    return painted.insert(key, boxIcon(glyph, color, size)).value();
}

} // namespace tavrin
