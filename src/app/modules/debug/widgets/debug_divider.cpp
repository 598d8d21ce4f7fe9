/*
 * Fills its one-pixel height with the outline colour, read at each paint, so it needs no theme
 * handling of its own.
 */
#include "app/modules/debug/widgets/debug_divider.h"

#include "app/widgets/theme/color_scheme_extension.h"

#include <QPainter>

namespace tavrin {

DebugDivider::DebugDivider(QWidget *parent) : QWidget(parent)
{
    setFixedHeight(1);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void DebugDivider::paintEvent(QPaintEvent *)
{
    QPainter(this).fillRect(rect(), ColorSchemeExtension::outlineVariantColor(this));
}

} // namespace tavrin
