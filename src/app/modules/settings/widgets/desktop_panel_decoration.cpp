/*
 * Makes a decoration from the palette found through the context widget. The result holds fixed
 * colours, so it has to be asked for again after a theme change.
 */
#include "app/modules/settings/widgets/desktop_panel_decoration.h"

#include "app/widgets/desktop_kit/full_desktop_palette.h"
#include "theme/color_opacity.h"

namespace tavrin {

namespace {

constexpr double kRadius = 7;
constexpr double kHighlightOpacity = 0.62;

} // namespace

BoxDecoration desktopPanelDecoration(const QWidget *context, bool highlighted)
{
    BoxDecoration decoration;
    decoration.radius = kRadius;
    decoration.borderWidth = 1;
    if (highlighted) {
        decoration.color = FullDesktopPalette::panel(context);
        // withOpacity works on the packed colour, hence the way through rgba() and back; the fill
        // stays as the palette gives it.
        decoration.borderColor =
            QColor::fromRgba(withOpacity(FullDesktopPalette::blue(context).rgba(), kHighlightOpacity));
    } else {
        decoration.color = FullDesktopPalette::raised(context);
        decoration.borderColor = FullDesktopPalette::line(context);
    }
    return decoration;
}

} // namespace tavrin
