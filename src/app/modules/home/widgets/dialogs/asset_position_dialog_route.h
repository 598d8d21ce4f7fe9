#pragma once

#include "app/widgets/desktop_dialog/full_desktop_dialog_route.h"

#include <functional>

namespace tavrin {

// The desktop dialog route of an action that must not be walked away from
// half-way: a tap on the barrier never ends it, and Escape ends it only
// while `canPop` answers true.
class AssetPositionDialogRoute : public FullDesktopDialogRoute {
public:
    AssetPositionDialogRoute(QWidget *context, FullDesktopDialogFrame *frame, std::function<bool()> canPop);

    void reject() override;

protected:
    void mousePressEvent(QMouseEvent *event) override;

private:
    std::function<bool()> canPop_;
};

} // namespace tavrin
