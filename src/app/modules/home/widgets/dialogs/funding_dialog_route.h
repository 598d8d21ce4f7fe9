#pragma once

#include "app/widgets/desktop_dialog/box_overlay.h"

namespace tavrin {

// Shows the funding view over the whole of a window behind the barrier,
// centred at the size it asks for the window's size; a press on the
// barrier or Escape ends it, as does the view's own close. `result`
// completes with no value.
class FundingDialogRoute : public BoxOverlay {
    Q_OBJECT

public:
    static constexpr QRgb barrierColor = DialogOverlayCore::barrierColor;

    FundingDialogRoute(QWidget *context, QWidget *content, Sizing sizing);

    QWidget *content() const { return box(); }
};

} // namespace tavrin
