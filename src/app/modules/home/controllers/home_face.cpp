#include "app/modules/home/controllers/home_face.h"

#include "app/utils/desktop/desktop_layout_context.h"

namespace tavrin {

HomeFace homeFaceFor(qreal windowWidth, DesktopUiMode mode)
{
    if (!DesktopLayoutContext::isDesktopFrame(windowWidth))
        return HomeFace::compact;
    return static_cast<int>(mode) > static_cast<int>(DesktopUiMode::simple) ? HomeFace::fullDesktop
                                                                            : HomeFace::standardShell;
}

} // namespace tavrin
