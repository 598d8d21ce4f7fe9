/*
 * Changes only WindowText in a copy of the widget's palette, so its other colour roles stay as
 * they were.
 */
#include "app/widgets/theme/apply_text_style.h"

#include <QPalette>
#include <QWidget>

namespace tavrin {

void applyTextStyle(QWidget &widget, const TextStyle &style)
{
    widget.setFont(style.toFont());
    if (style.color) {
        QPalette colours = widget.palette();
        colours.setColor(QPalette::WindowText, QColor::fromRgba(*style.color));
        widget.setPalette(colours);
    }
}

} // namespace tavrin
