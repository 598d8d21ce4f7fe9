/*
 * Builds a font from one family and a rounded size: 17.6 becomes 18.
 */
#include "app/widgets/phone_field/flag_font.h"

#include <QStringList>

namespace tavrin {

QFont flagFont(double pixelSize)
{
    QFont font;
    font.setFamilies({QStringLiteral("Noto Color Emoji")});
    font.setPixelSize(qRound(pixelSize));
    return font;
}

} // namespace tavrin
