#include "theme/text_style.h"

#include <QPalette>
#include <QWidget>

#include <cmath>

namespace tavrin {

QFont TextStyle::toFont() const
{
    QFont font(fontFamily);
    font.setWeight(static_cast<QFont::Weight>(fontWeight));
    font.setPixelSize(std::max(1, static_cast<int>(std::lround(fontSize))));
    if (letterSpacing)
        font.setLetterSpacing(QFont::AbsoluteSpacing, *letterSpacing);
    return font;
}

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
