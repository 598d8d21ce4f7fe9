#pragma once

#include "app/modules/home/views/full_desktop_quant_dashboard/controllers/quant_dashboard_sections.h"

#include <QColor>
#include <QIcon>

namespace tavrin {

// The line icons of the quant dashboard, drawn in one colour.
enum class QuantDashboardGlyph {
    storefront,
    settings,
    dashboardCustomize,
    playCircle,
    monitorHeart,
    storage,
    chart,
    plus,
    upload,
    download,
    cloudUpload,
    more,
    play,
    edit,
    rename,
    remove,
    tree,
    code,
    tune,
    showChart,
    check,
    history,
    stop,
    refresh,
    wallet,
    bank,
    payments,
    trendingUp,
    lock,
    snowflake,
};

QuantDashboardGlyph sectionGlyph(QuantSectionIcon icon);
// The colour as a style sheet value.
inline QString cssColour(const QColor &color) { return color.name(QColor::HexArgb); }
// The glyph as an icon of the given logical size in the colour.
QIcon quantDashboardIcon(QuantDashboardGlyph glyph, const QColor &color, int size);

} // namespace tavrin
