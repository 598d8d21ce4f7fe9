#include "app/widgets/desktop_kit/host_ground.h"

#include <QPainter>
#include <QWidget>

#include <utility>

namespace tavrin {

bool HostGround::set(QWidget &view, QList<Color> colors)
{
    if (colors == colors_)
        return false;
    colors_ = std::move(colors);
    declare(view);
    return true;
}

void HostGround::declare(QWidget &view) const
{
    // Read again at each theme change: a scheme whose ground lets what is
    // beneath show through leaves the view see-through.
    view.setAttribute(Qt::WA_OpaquePaintEvent, !colors_.isEmpty() && colors_.constFirst()(&view).alpha() == 255);
}

void HostGround::paint(QPainter &painter, const QWidget &view) const
{
    if (!view.testAttribute(Qt::WA_OpaquePaintEvent))
        return;
    for (const Color color : colors_)
        painter.fillRect(view.rect(), color(&view));
}

} // namespace tavrin
