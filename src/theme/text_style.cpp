/*
 * Turns a style into a QFont; colour and line height are left out, since QFont holds neither.
 */
#include "theme/text_style.h"

#include <cmath>

namespace tavrin {

QFont TextStyle::toFont() const
{
    QFont font(fontFamily);
    font.setWeight(static_cast<QFont::Weight>(fontWeight));
    // setPixelSize needs a whole number above zero: 13.5 becomes 14, and 0.3 becomes 1.
    font.setPixelSize(std::max(1, static_cast<int>(std::lround(fontSize))));
    if (letterSpacing)
        font.setLetterSpacing(QFont::AbsoluteSpacing, *letterSpacing);
    return font;
}

} // namespace tavrin
