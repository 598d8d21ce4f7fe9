#include "app/modules/home/views/full_desktop_quant_dashboard/quant_section_ahead.h"

#include "app/modules/home/views/full_desktop_quant_dashboard/quant_built_when_shown.h"

#include <QPixmap>
#include <QWidget>

namespace tavrin {

void prepareHiddenSection(QWidget &workspace, const QRect &place)
{
    for (QuantBuiltWhenShown *held : workspace.findChildren<QuantBuiltWhenShown *>())
        held->build();
    workspace.setGeometry(place);
    // Rendering a hidden widget lays it and its children out at its size
    // first; the picture itself is not kept.
    QPixmap picture(place.size());
    workspace.render(&picture);
}

} // namespace tavrin
