/*
 * Narrows two ways out of the dialog route: a dismissal through `reject` must first pass
 * `canPop_`, and a press outside the frame is swallowed.
 */
#include "app/modules/home/widgets/dialogs/asset_position_dialog_route.h"

#include "app/widgets/desktop_dialog/full_desktop_dialog_frame.h"

#include <QMouseEvent>

namespace tavrin {

AssetPositionDialogRoute::AssetPositionDialogRoute(QWidget *context, FullDesktopDialogFrame *frame,
                                                   std::function<bool()> canPop)
    : FullDesktopDialogRoute(context, frame), canPop_(std::move(canPop))
{
}

void AssetPositionDialogRoute::reject()
{
    // Without a `canPop_` nothing holds the dialog back.
    if (canPop_ && !canPop_())
        return;
    FullDesktopDialogRoute::reject();
}

void AssetPositionDialogRoute::mousePressEvent(QMouseEvent *event)
{
    if (!frame()->geometry().contains(event->position().toPoint())) {
        // Returning before the base handler keeps it from seeing the press.
        event->accept();
        return;
    }
    FullDesktopDialogRoute::mousePressEvent(event);
}

} // namespace tavrin
