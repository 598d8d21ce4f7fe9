/*
 * Shows a short status text as a rounded capsule whose text, fill and border all take their colour
 * from the one given with each status.
 */
#include "app/modules/home/views/full_desktop_quant_dashboard/quant_monitor_pill.h"

#include "app/modules/home/views/full_desktop_quant_dashboard/quant_dashboard_glyph.h"
#include "app/widgets/desktop_kit/style_sheet_change.h"

namespace tavrin {

QuantMonitorPill::QuantMonitorPill(QWidget *parent) : QLabel(parent)
{
    setObjectName(QStringLiteral("quant-monitor-pill"));
    setTextFormat(Qt::PlainText);
}

void QuantMonitorPill::showStatus(const QString &text, const QColor &color)
{
    setText(text);
    // Fill and border are copies, so lowering their alpha leaves the text in the colour exactly as
    // it was given.
    QColor fill = color;
    fill.setAlphaF(0.14);
    QColor border = color;
    border.setAlphaF(0.35);
    changeStyleSheet(*this, QStringLiteral("color: %1; background: %2; border: 1px solid %3; border-radius: 8px;"
                                           " padding: 1px 7px; font-size: 8px; font-weight: 600;")
                                .arg(cssColour(color), cssColour(fill), cssColour(border)));
}

} // namespace tavrin
