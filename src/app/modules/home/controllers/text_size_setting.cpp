#include "app/modules/home/controllers/text_size_setting.h"

#include "app/utils/desktop/desktop_display_settings.h"

#include <QtGlobal>

#include <cmath>

namespace tavrin {

TextSizeSetting::TextSizeSetting(double scale, Actions actions) : actions_(std::move(actions)), scale_(scale) {}

int TextSizeSetting::positionOf(double scale)
{
    if (!std::isfinite(scale))
        return qRound(DesktopDisplaySettings::defaultTextScale * 10);
    return qBound(minimumPosition, static_cast<int>(std::lround(scale * 10)), maximumPosition);
}

double TextSizeSetting::scaleAt(int position)
{
    return qBound(minimumPosition, position, maximumPosition) / 10.0;
}

QString TextSizeSetting::percentText(double scale)
{
    return QString::number(std::lround(scale * 100)) + QLatin1Char('%');
}

void TextSizeSetting::follow(double scale) { scale_.set(scale); }

void TextSizeSetting::drag(int position)
{
    const double scale = scaleAt(position);
    scale_.set(scale);
    if (actions_.preview)
        actions_.preview(scale);
}

void TextSizeSetting::release(int position)
{
    const double scale = scaleAt(position);
    scale_.set(scale);
    if (actions_.store)
        actions_.store(scale);
}

void TextSizeSetting::restoreDefault()
{
    scale_.set(DesktopDisplaySettings::defaultTextScale);
    if (actions_.store)
        actions_.store(DesktopDisplaySettings::defaultTextScale);
}

} // namespace tavrin
